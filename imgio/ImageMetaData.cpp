#include "imgio/ImageMetaData.h"

namespace lumo {
namespace imgio {

bool ImageMetaData::getProperty(const Text& name, Text& value) const {
    const auto found = _properties.find(name);
    if (found == _properties.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void ImageMetaData::setProperty(const Text& name, const Text& value) {
    _properties[name] = value;
}

bool ImageMetaData::removeProperty(const Text& name) {
    return _properties.erase(name) != 0;
}

std::vector<ImageMetaData::Text> ImageMetaData::propertyNames() const {
    std::vector<Text> names;
    names.reserve(_properties.size());
    for (const auto& property : _properties) {
        names.push_back(property.first);
    }
    return names;
}

lumo::util::SharedPtr<lumo::icc::ColorProfile> ImageMetaData::colorProfile() const {
    Text samples;
    if (getProperty(Text("tiff:SamplesPerPixel", lumo::text::MrmBorrow), samples) &&
        samples == "1") {
        return {};
    }
    return _profile;
}

void ImageMetaData::setColorProfile(const lumo::util::SharedPtr<lumo::icc::ColorProfile>& profile) {
    _profile = profile;
}

}  // namespace imgio
}  // namespace lumo
