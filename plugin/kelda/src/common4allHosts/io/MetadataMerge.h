#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imgio/ImageMetaData.h"

namespace lumo::kelda {

using MetadataPtr = util::SharedPtr<imgio::ImageMetaData>;

// The metadata of a merged image: the properties every exposure carries with the same text,
// and the capture properties of the first exposure whatever the others carry.
class MetadataMerge {
public:
    using Ptr = util::SharedPtr<MetadataMerge>;

    static Ptr create(const MetadataPtr& first);
    explicit MetadataMerge(const MetadataPtr& first);

    // Narrows the shared properties to those `other` carries with the same text.
    void add(const MetadataPtr& other);
    // A new record.
    MetadataPtr result() const;

private:
    MetadataPtr _common;
    MetadataPtr _kept;
};

// The properties in which two exposures differ, and whether a raw-conversion setting is among
// them.
class MetadataComparison {
public:
    using Ptr = util::SharedPtr<MetadataComparison>;

    static Ptr create(const MetadataPtr& first);
    explicit MetadataComparison(const MetadataPtr& first);

    void add(const MetadataPtr& other);
    // False when a watched raw-conversion setting differs (or only one of the two has it).
    bool isConsistent() const;
    const MetadataPtr& differences() const { return _differences; }

private:
    MetadataPtr _differences;
};

}  // namespace lumo::kelda
