#!/usr/bin/env bash
# The program that the storm starts when it drives pellin.exe: Wine running it in the storm's
# prefix, in this process, so that the window's _NET_WM_PID is the pid xstorm started.
exec "${WINE:?}" "${PELLIN_EXE:?}"
