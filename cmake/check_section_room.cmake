# check_section_room.cmake: fails the build when the linked stub has no room for one more 40-byte
# section header before its first section's data (the builder appends ".xaru" there).
# Usage: cmake -DSTUB=path/to/xaru.exe -P check_section_room.cmake
function(read_number offset length result)
  file(READ "${STUB}" bytes OFFSET ${offset} LIMIT ${length} HEX)
  set(value 0)
  math(EXPR last "${length} - 1")
  foreach(index RANGE ${last} 0 -1)  # little-endian: the highest byte first
    math(EXPR position "${index} * 2")
    string(SUBSTRING "${bytes}" ${position} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${result} ${value} PARENT_SCOPE)
endfunction()

read_number(60 4 pe_offset)
math(EXPR count_offset "${pe_offset} + 6")
math(EXPR optional_size_offset "${pe_offset} + 20")
math(EXPR headers_size_offset "${pe_offset} + 84")
read_number(${count_offset} 2 section_count)
read_number(${optional_size_offset} 2 optional_size)
read_number(${headers_size_offset} 4 headers_size)
math(EXPR table_end "${pe_offset} + 24 + ${optional_size} + 40 * ${section_count}")
math(EXPR room "${headers_size} - ${table_end}")
if(room LESS 40)
  message(FATAL_ERROR "${STUB}: ${room} bytes after the section table, the payload section header needs 40 "
                      "(link with a larger --file-alignment)")
endif()
