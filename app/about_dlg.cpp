/*
 * Passes the IDD_ABOUTBOX template to CDialog, whose default handling does the rest.
 */
#include "app/about_dlg.h"

#include "app/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
