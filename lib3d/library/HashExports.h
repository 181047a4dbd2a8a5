// Hash functions of libquva3d.so's C interface. Texts are UTF-8 and zero-terminated; the digest
// is taken over their GBK bytes. The output buffers are the callers': each must hold 33 bytes
// (32 lowercase hexadecimal digits and a terminating zero); nothing else is written to them.
#pragma once

#include "lib3d/records/QvExport.h"

// 1 with the MD5 of the text in `out`; 0 when the text is empty or null (`out` untouched).
QUVA3D_EXPORT int QvMd5String(const char* text, char* out);

// 1 with the MD5 of the file's bytes in `out`; 0 when the file cannot be read (`out` untouched).
QUVA3D_EXPORT int QvMd5File(const char* path, char* out);

// 1 with the HMAC-MD5 of `data` under `key` in `out`; a null text counts as empty. 0 only when
// `out` is null or no digest could be made.
QUVA3D_EXPORT int QvMd5Key(const char* data, const char* key, char* out);
