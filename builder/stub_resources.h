// builder/stub_resources.h: gives the stub the product's icon and version information before the
// payload section is appended: its resource section (its last section) is read, changed and
// written anew, and the PE headers follow its new size.
#ifndef BUILDER_STUB_RESOURCES_H
#define BUILDER_STUB_RESOURCES_H

#include <stdint.h>

#include <vector>

#include "builder/icon_file.h"
#include "builder/resource_tree.h"

struct StubBranding {
  std::vector<IconImage> icon;   // replaces the stub's first icon group; empty: the stub's icon
  std::vector<uint8_t> version;  // the version resource (builder/version_resource.h); empty: none
};

// The stub with `branding` in its resources; a stub without a resource section is returned as it is
// when no icon is asked for. Throws std::runtime_error naming the fault when an icon is asked for
// and the stub has no resource section, or its resource section is not its last or is damaged.
std::vector<uint8_t> BrandStub(const std::vector<uint8_t>& stub, const StubBranding& branding);

// The resource tree of a PE image (the stub, or an installer built on it). Throws as BrandStub.
ResourceTree ReadImageResources(const std::vector<uint8_t>& image);

#endif
