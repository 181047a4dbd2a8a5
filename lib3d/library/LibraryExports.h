// The 3D view exports of libquva3d.so: creating the 3D window in a host panel, loading the
// host's scene, MainCommand and the pending event text, resizing, and the shell's special folders. Texts are UTF-8 and
// zero-terminated; window handles are platform window handles (the X11 window id of a Qt
// widget). Call on the host's GUI thread. No exception leaves these functions.
#pragma once

#include "lib3d/records/QvExport.h"

#include <stdint.h>

// Makes the 3D window as a child of the host panel `hostWindow`, covering it, and the engine
// device that draws into it (OpenGL; Burning's Video when the low byte of `softwareDevice` is
// set or OpenGL fails; the null driver without an X display). Replaces the controller of an
// earlier call. Returns the 3D window's handle; 0 for host 0 and when no device could be made.
QUVA3D_EXPORT uint64_t CreateD3dNew(uint64_t hostWindow, const char* programFolder, int softwareDevice);

// CreateD3dNew without the software device.
QUVA3D_EXPORT uint64_t CreateD3dev(uint64_t hostWindow, const char* programFolder);

// Loads the host's scene into the 3D view. `sceneType`: 0 the plan's scene description, 1 saved
// scene records, 2 one model ("modelfile=<path>&QvpWord=<password>", pairs also joined by "!"),
// 3 a scene file ("scenefile=<path>&TempleFile=<file>"), 4 a room by size ("RoomWidth",
// "RoomLength", "RoomHeight" in millimetres, "CameraFov" in degrees; scene mode 0) or saved scene
// records with a backdrop picture. `sceneMode` 3, 4 and 5 are the render-camera views. Blanks
// around the text are ignored; a null text is empty. 1 when the scene was built; 0 when it
// failed (the user was told) and, doing nothing, before any CreateD3dNew.
QUVA3D_EXPORT int Show3dScene(const char* sceneText, int sceneType, int sceneMode);

// Runs a command with its text in `buffer`. Id 5001 copies the pending event text into
// `buffer`, which must hold 64,000 bytes: longer texts are cut (at a character boundary) to
// 63,999 bytes and a zero; GetHostCommandText fetches them whole. Returns 0 while there is no
// 3D window (nothing happens, the buffer is untouched), 1 after the command, and -1 when the
// command failed with an exception (logged; the host reports it and goes on).
QUVA3D_EXPORT int MainCommand(int id, char* buffer);

// The pending event text: copies at most size - 1 bytes (cut at a character boundary) and a
// zero into `buffer` (nothing for a null buffer or size 0), and returns the text's full length
// in bytes. A host fetches a text of any length by calling with its length + 1.
QUVA3D_EXPORT int GetHostCommandText(char* buffer, int size);

// The host panel changed its size: the 3D window and the driver follow. 1, or 0 when there is
// no 3D window or the resize failed (the user is told).
QUVA3D_EXPORT int ResizeWin(void);

// The shell's special folder of a CSIDL id into `buffer` (260 bytes: the path is cut to 259
// bytes and a zero; empty when this desktop has no such folder). Always 1.
QUVA3D_EXPORT int getSpecDir(int csidl, char* buffer);

// The stand-alone viewer: a window of its own showing the scene `sceneText` (`sceneType` 0, the
// plan's scene description, or 1, saved scene records; other types show an empty scene) with
// the engine toolbar, run until the user closes it. `hostWindow` (0: none) comes to the front
// afterwards. Returns 0 after the window closed; -1 when a viewer or the 3D window is open
// ("请先关闭现有的软件窗口!") or when the viewer failed (the user was told).
QUVA3D_EXPORT int MainQUVA3D(uint64_t hostWindow, const char* programFolder, const char* sceneText, int sceneType,
                             int sceneMode);
