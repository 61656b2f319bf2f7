/* stub_mark.h: the mark every xaru stub carries (resources/stub_mark.rc), by which the builder
   tells a stub of ours from any other program given with --stub. */
#ifndef RESOURCES_STUB_MARK_H
#define RESOURCES_STUB_MARK_H

#define XARU_STUB_MARK "xaru installer stub, format 16"

#endif
