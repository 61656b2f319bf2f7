// resource_ids.h: ids of the program's resources and of the dialog controls, shared by the
// resource script and the code. The control ids share their meaning across the dialogs.
#ifndef RESOURCES_RESOURCE_IDS_H
#define RESOURCES_RESOURCE_IDS_H

#define IDI_PROGRAM 1

#define IDC_ACCEPT 1001       // OK, next, agree
#define IDC_REFUSE 1003       // cancel, disagree
#define IDC_PAGE_TEXT 1005    // licence and read-me page
#define IDC_PROGRESS_FRAME 1007
#define IDC_HEADING 1009
#define IDC_STATUS 1011
#define IDC_BROWSE 1013
#define IDC_DIRECTORY 1015
#define IDC_LANGUAGES 1017
#define IDC_PASSWORD 1019

#endif
