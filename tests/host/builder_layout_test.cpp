// tests/host/builder_layout_test.cpp: the division of the file data between the section, the file
// after it and the volumes, and the limits that cannot be met.
#include <gtest/gtest.h>

#include <stdexcept>

#include "builder/data_layout.h"

namespace {

struct LayoutCase {
  const char* name;
  uint64_t dataSize;
  bool outsideImage;
  VolumeLimits limits;
  uint64_t inSection;
  uint64_t afterSection;
  std::vector<uint64_t> volumes;
};

// The section starts at 0x3000; header and settings take 0x300 bytes.
const SectionGeometry kGeometry = {0x3000, 0x1000, 0x300};

TEST(DataLayout, DividesTheData) {
  const LayoutCase cases[] = {
      {"no limit, in the image", 50000, false, {0, 0}, 50000, 0, {}},
      {"no limit, outside the image", 50000, true, {0, 0}, 0xD00, 50000 - 0xD00, {}},
      {"outside the image, data shorter than the padding", 100, true, {0, 0}, 100, 0, {}},
      {"no data", 0, false, {0x5000, 0x1000}, 0, 0, {}},
      // In the image the installer ends on a section alignment: 0x3000 + 0x2000 of section.
      {"in the image with volumes",
       20000,
       false,
       {0x5800, 0x1000},
       0x2000 - 0x300,
       0,
       {4092, 4092, 4092, 20000 - 0x1D00 - 3 * 4092}},
      {"everything fits the installer", 0x1D00, false, {0x5000, 0x1000}, 0x1D00, 0, {}},
      {"one byte more goes to a volume", 0x1D01, false, {0x5000, 0x1000}, 0x1D00, 0, {1}},
      // Outside the image the installer file ends exactly at its limit.
      {"outside the image with volumes",
       20000,
       true,
       {0x5800, 0x1000},
       0xD00,
       0x5800 - 0x4000,
       {4092, 4092, 20000 - 0x5800 + 0x3300 - 2 * 4092}},
      {"outside the image, the installer holds the padding only",
       20000,
       true,
       {0x4000, 10000},
       0xD00,
       0,
       {9996, 20000 - 0xD00 - 9996}},
      {"installer limit without a volume size",
       10000,
       false,
       {0x4000, 0},
       0xD00,
       0,
       {10000 - 0xD00}},
  };
  for (const LayoutCase& test : cases) {
    DataLayout layout = PlanDataLayout(test.dataSize, test.outsideImage, kGeometry, test.limits);
    EXPECT_EQ(layout.inSection, test.inSection) << test.name;
    EXPECT_EQ(layout.afterSection, test.afterSection) << test.name;
    EXPECT_EQ(layout.volumes, test.volumes) << test.name;
    uint64_t total = layout.InInstaller();
    for (uint64_t volume : layout.volumes) total += volume;
    EXPECT_EQ(total, test.dataSize) << test.name;
  }
}

TEST(DataLayout, RefusesLimitsThatCannotBeMet) {
  const struct {
    const char* name;
    bool outsideImage;
    VolumeLimits limits;
    const char* fault;
  } cases[] = {
      {"installer smaller than stub and settings",
       false,
       {0x3FFF, 0x1000},
       "it needs at least 16384 bytes"},
      {"the same outside the image", true, {0x3800, 0x1000}, "it needs at least 16384 bytes"},
      {"volume of four bytes", false, {0x4000, 4}, "must be larger than its 4-byte tag"},
      {"too many volumes", false, {0x4000, 5}, "volumes of 5 bytes; at most 9999"},
  };
  for (const auto& test : cases) {
    try {
      PlanDataLayout(100000, test.outsideImage, kGeometry, test.limits);
      ADD_FAILURE() << test.name << ": no fault";
    } catch (const std::runtime_error& fault) {
      EXPECT_NE(std::string(fault.what()).find(test.fault), std::string::npos)
          << test.name << ": " << fault.what();
    }
  }
}

}  // namespace
