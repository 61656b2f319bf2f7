// install/registry_value_table.h: registry values written by one loop over a table of names and
// places instead of one call each: the uninstall key's texts and numbers (Win32 only).
#ifndef INSTALL_REGISTRY_VALUE_TABLE_H
#define INSTALL_REGISTRY_VALUE_TABLE_H

#include <stdint.h>

#include "core/registry_key.h"

// What a slot's place holds, and how its value is stored.
enum RegistryValueKind : uint8_t {
  kSlotText,    // a String: REG_SZ
  kSlotNumber,  // a uint32_t: REG_DWORD
  kSlotByte,    // a uint8_t or a bool: REG_DWORD
};

// Packed: a table entry costs its ten bytes, not twelve.
struct __attribute__((packed)) RegistryValueSlot {
  const char* name;
  const void* place;
  RegistryValueKind kind;
  uint8_t flags;  // RegistryKey's write flags (kDeleteWhenEmpty)
};

// Writes each slot's value into the current key, in table order.
void WriteValueSlots(RegistryKey& key, const RegistryValueSlot* slots, int32_t count);

#endif
