#pragma once

#include <utility>
#include <vector>

#include "gpu/TextureAccess.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo {
namespace gpu {

// Texture handles for tests of code that only passes textures on (drawers,
// shader units): each is the address of an integer id, which the installed
// TextureAccess reads back; all of them report `size` as allocated size.
// Binding records (id, unit) and, when `onBind` is given, calls it too.
class FakeTextures {
public:
    using BindHook = void (*)(int id, int unit);

    explicit FakeTextures(const math::Vec2i& size, BindHook onBind = nullptr) {
        s_size = size;
        s_onBind = onBind;
        s_binds.clear();
        TextureAccess access;
        access.allocatedSize = [](const Texture&) { return s_size; };
        access.bind = [](const Texture& texture, int unit) {
            const int id = *reinterpret_cast<const int*>(&texture);
            s_binds.emplace_back(id, unit);
            if (s_onBind) {
                s_onBind(id, unit);
            }
            return id > 0;  // id 0 stands for a texture of another implementation
        };
        installTextureAccess(access);
    }
    ~FakeTextures() { installTextureAccess(TextureAccess()); }

    util::SharedPtr<Texture> make(int id) {
        util::SharedPtr<int> holder(new int(id));
        _holders.push_back(holder);
        return util::SharedPtr<Texture>(reinterpret_cast<Texture*>(holder.get()), holder.count());
    }

    static std::vector<std::pair<int, int>>& binds() { return s_binds; }

private:
    static inline math::Vec2i s_size;
    static inline BindHook s_onBind = nullptr;
    static inline std::vector<std::pair<int, int>> s_binds;
    std::vector<util::SharedPtr<int>> _holders;
};

}  // namespace gpu
}  // namespace lumo
