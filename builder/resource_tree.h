// builder/resource_tree.h: a PE resource section as a tree (type, name, language -> data), read from
// a stub and written back whole, so resources can be replaced or added without patching in place.
#ifndef BUILDER_RESOURCE_TREE_H
#define BUILDER_RESOURCE_TREE_H

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

// A type, name or language: a number, or a name (which sorts first, as the format wants).
struct ResourceKey {
  bool named = false;
  std::u16string name;
  uint16_t id = 0;

  static ResourceKey Id(uint16_t id);
  bool operator<(const ResourceKey& other) const;
  bool operator==(const ResourceKey& other) const;
};

struct ResourceLeaf {
  std::vector<uint8_t> data;
  uint32_t codePage = 0;
};

typedef std::map<ResourceKey, ResourceLeaf> ResourceLanguages;
typedef std::map<ResourceKey, ResourceLanguages> ResourceNames;
typedef std::map<ResourceKey, ResourceNames> ResourceTree;

// Resource types the builder touches.
const uint16_t kResourceIcon = 3;
const uint16_t kResourceGroupIcon = 14;
const uint16_t kResourceVersion = 16;

// Reads the resource section `bytes` (its raw data, loaded at `sectionRva`). Throws
// std::runtime_error when a directory, entry, name or data lies outside it or the tree is not
// three levels deep.
ResourceTree ReadResourceSection(const uint8_t* bytes, size_t length, uint32_t sectionRva);

// The section's bytes for `tree` loaded at `sectionRva`: the directories, the data entries, the
// names, then the data, each 8-byte aligned.
std::vector<uint8_t> WriteResourceSection(const ResourceTree& tree, uint32_t sectionRva);

#endif
