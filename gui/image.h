// Images: shared, reference-counted PM bitmaps and pointers, used by the picture
// button and by the pointer properties of windows.
#pragma once

#include "os2/os2def.h"

// Image types.
inline constexpr ULONG GUI_IMAGE_NONE = 0;
inline constexpr ULONG GUI_IMAGE_ICON = 1;     // icon or pointer resource
inline constexpr ULONG GUI_IMAGE_POINTER = 2;  // pointer resource
inline constexpr ULONG GUI_IMAGE_BITMAP = 3;
inline constexpr ULONG GUI_IMAGE_SYSPOINTER = 4;
inline constexpr ULONG GUI_IMAGE_SYSICON = 5;
inline constexpr ULONG GUI_IMAGE_SYSBITMAP = 6;

struct GuiImageRecord {
  LONG refCount;
  ULONG type;
  LHANDLE handle;  // HPOINTER or HBITMAP
  GuiImageRecord* next;  // the runtime's list of all images
  GuiImageRecord* prev;
};

// A handle to a shared image record; a null record means no image. Like GuiString
// these are plain records: construct, copy, assign and destroy in pairs. The
// destruction that drops the last reference destroys the PM object.
struct GuiImage {
  GuiImageRecord* record;
};

void GuiImageConstruct(GuiImage* image);  // null
void GuiImageConstructCopy(GuiImage* image, const GuiImage* from);
void GuiImageAssign(GuiImage* image, const GuiImage* from);  // self-assignment changes nothing
void GuiImageDestroy(GuiImage* image);                        // back to null

// Heap holders: a new GuiImage sharing the image (null when memory ran out), and
// its release and freeing (null is allowed).
GuiImage* GuiImageNewHolder(const GuiImage* from);
void GuiImageFreeHolder(GuiImage* holder);

// The loaders construct into result (which must not hold an image).
GuiImage* GuiImageFromResource(GuiImage* result, ULONG type, ULONG id, HMODULE module);
// An OS/2 bitmap, icon or pointer file; handle 0 when unusable; null for a null or
// empty name.
GuiImage* GuiImageFromFile(GuiImage* result, const char* fileName);
// The existing record with that type and handle (one reference added), or a new one.
GuiImage* GuiImageShare(GuiImage* result, ULONG type, LHANDLE handle);

LHANDLE GuiImageHandle(const GuiImage* image);  // 0 for null
ULONG GuiImageType(const GuiImage* image);      // GUI_IMAGE_NONE for null
// Bitmap size or the size of a pointer's colour bitmap; 0 and 0 for no image.
void GuiImageSize(const GuiImage* image, LONG* width, LONG* height);

// By PM handle: add or drop one reference of the record holding it; 0 when none does.
LONG GuiImageAddRef(LHANDLE handle);
LONG GuiImageRelease(LHANDLE handle);

HBITMAP GuiCopyBitmap(HBITMAP bitmap);
HPOINTER GuiCopyPointer(HPOINTER pointer);
