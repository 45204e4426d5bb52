/* Identifiers of Pellin's resources and of the controls in its dialogs. */
#ifndef PELLIN_APP_RESOURCE_H
#define PELLIN_APP_RESOURCE_H

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_GAME_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_VIEW 1000
#define IDC_TITLE 1001
#define IDC_START 1002
#define IDC_EXIT 1003

#endif
