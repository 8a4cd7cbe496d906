#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace filtering {

// Puts a source downstream of its inputs: once the source has its self reference, every version
// change of a followed input raises the source's version too. Before that the source is not
// listed, as a source that nobody holds yet has no version to raise.
class DownstreamLink {
public:
    DownstreamLink() : _self(new lumo::util::WeakSharedPtr<imaging::ImageSource>()) {}

    // The owner disconnects the returned connection before it goes.
    lumo::util::Connection follow(const lumo::util::SharedPtr<imaging::ImageSource>& input) const {
        const lumo::util::SharedPtr<lumo::util::WeakSharedPtr<imaging::ImageSource>> self = _self;
        return input->dependents().connect(lumo::util::Function1<void, imaging::ImageSourceList*>(
            [self](imaging::ImageSourceList* const& list) {
                const lumo::util::SharedPtr<imaging::ImageSource> source = self->lock();
                if (source) {
                    list->push_back(source);
                }
            }));
    }

    void setSelf(const lumo::util::SharedPtr<imaging::ImageSource>& self) { *_self = self; }

private:
    lumo::util::SharedPtr<lumo::util::WeakSharedPtr<imaging::ImageSource>> _self;
};

}  // namespace filtering
}  // namespace lumo
