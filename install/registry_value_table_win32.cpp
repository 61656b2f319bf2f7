// install/registry_value_table_win32.cpp: WriteValueSlots.
#include "install/registry_value_table.h"

void WriteValueSlots(RegistryKey& key, const RegistryValueSlot* slots, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const RegistryValueSlot& slot = slots[i];
    if (slot.kind == kSlotText) {
      key.WriteTextValue(slot.name, *static_cast<const String*>(slot.place), slot.flags);
      continue;
    }
    uint32_t number = slot.kind == kSlotNumber ? *static_cast<const uint32_t*>(slot.place)
                                               : *static_cast<const uint8_t*>(slot.place);
    key.WriteDword(slot.name, number, slot.flags);
  }
}
