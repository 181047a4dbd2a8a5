// The main program's shared free functions: key=value records and ini-style line lists, text
// splitting and replacing, path and URL parts, files by mask, PNG sizes, bitmap scaling, registry
// values, Base64 and reversed-hex texts, and the start-up member login. Texts are UTF-8 inside;
// none of these functions keeps state.
#pragma once

#include "designer/ProgramSettings.h"
#include "designer/UpubfuntionKeys.h"

#include <QImage>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

// The platform's integer conversion error (a text that is no whole number); the exception
// display at the handler boundary reports it.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// As TryStrToInt; throws EConvertError ("'x' is not a valid integer value") otherwise.
[[nodiscard]] int StrToInt(std::string_view text);

// ---- Key=value texts and line lists (GetKeyValue, SplitText: UpubfuntionKeys.h).

[[nodiscard]] int FindLineContaining(std::string_view text, const StringList& list);
// GetKeyValue of the line FindKeyIndex finds (so the value stops at its first "&").
[[nodiscard]] std::string GetListKeyValue(std::string_view key, const StringList& list);
// Replaces the matching line by key=value, or appends one.
void SetListKeyValue(std::string_view key, std::string_view value, StringList& list);
// The number between a record line's fifth character and its first "=" ("name12=.." gives 12);
// -1 when the "=" stands at the fifth character or earlier or is missing. EConvertError when
// that part is no number.
[[nodiscard]] int GetRecordIndex(std::string_view line);
// The value of a quoted key in a flat reply such as {"code":"0","msg":"ok"}: braces dropped,
// split at ",", the first piece holding the quoted key split at ":", its second part without
// quotes. A value holding "," or ":" is cut there. "" when the key is missing.
[[nodiscard]] std::string GetJsonField(std::string_view key, std::string_view text);

// ---- Paths and URLs ("\" or "/" separated).

[[nodiscard]] std::string GetPathFileName(std::string_view path);
[[nodiscard]] std::string GetFileTitle(std::string_view path);  // the name cut at its first "."
[[nodiscard]] std::string GetFileExtText(std::string_view path);  // after the last "."; whole text without one
[[nodiscard]] std::string GetParentPath(std::string_view path);
[[nodiscard]] std::string GetLastFolderName(std::string_view path);     // "" below 3 components
[[nodiscard]] std::string GetGrandparentFolder(std::string_view path);  // "" below 3 components
// The last "/" segment; with a "?" after the first character, the last segment before it and
// the query ("/a/b.zip?id=3" gives "b.zip?id=3").
[[nodiscard]] std::string GetUrlFileName(std::string_view url);
// The path with `from` replaced by `to` in its file name only: its folders keep their names.
[[nodiscard]] std::string ReplaceInFileName(std::string_view path, std::string_view from, std::string_view to);
// `DwgData` of the first line of a ".qvw" file (any case); "" for any other file.
[[nodiscard]] std::string GetBlockDwgData(std::string_view path);

// ---- Files and folders.

// Size in bytes plus one; 0 when the file cannot be opened (an empty file gives 1).
[[nodiscard]] std::uint64_t FileLength(std::string_view path);
// Full paths (folder + "\" + name) of every entry matching the mask, folders and "." and ".."
// included, newest first by the two-second file time; equal times keep the folder's order.
[[nodiscard]] StringList ListFilesByMask(std::string_view folder, std::string_view mask);
[[nodiscard]] std::string FindFirstFileMatching(std::string_view folder, std::string_view mask);
// These return how many listed entries failed (folders, "." and ".." always do).
[[nodiscard]] int DeleteFilesByMask(std::string_view folder, std::string_view mask);
[[nodiscard]] int CopyFilesByMask(std::string_view folder, std::string_view mask, std::string_view targetFolder);
// Renames a file onto `to`, replacing a file of that name; false when either path cannot be
// resolved or the rename fails.
[[nodiscard]] bool MoveFileOver(std::string_view from, std::string_view to);
// Renames each entry to newTitle + its own extension; an existing target is never replaced.
[[nodiscard]] int RenameFilesExt(std::string_view folder, std::string_view mask, std::string_view newTitle);
// The lines of a text file that may come from elsewhere (shipped, downloaded or edited by hand):
// GBK or UTF-8, decided on the whole text by GbkOrUtf8ToUtf8 (a UTF-8 byte order mark decides and
// is dropped); bytes that are neither are split as they are. None when it cannot be read. A GBK
// file with a line in UTF-8 reads as GBK, that line garbled: written again in GBK (a template
// carried through), every line keeps its bytes; a reader that shows the text checks
// GbkOrUtf8ToUtf8's `otherEncodingAt` itself.
[[nodiscard]] StringList ReadTextLines(std::string_view path);
// The lines of a text file that this program or its 3D library wrote (a scene text file, a
// backup): GBK, never guessed, as a short name such as "墙" (C7 BD) is also valid UTF-8. None when
// it cannot be read or holds bytes that are no GBK.
[[nodiscard]] StringList ReadOwnTextLines(std::string_view path);
// The lines, each closed by CR LF, written in GBK (GB18030 for a character GBK lacks): false when
// the file cannot be written. Throws, naming the line, when a line holds bytes that are no UTF-8.
[[nodiscard]] bool WriteTextLines(std::string_view path, const StringList& lines);
// Width and height from a PNG's IHDR; (0, 0) for anything else.
[[nodiscard]] std::pair<int, int> GetPngSize(std::string_view path);

// ---- Pictures (32 bits per pixel).

[[nodiscard]] QImage ResizeBitmap(const QImage& source, int width, int height);
// Fills every destination pixel from the source by integer bilinear interpolation; a destination
// 1 pixel wide or high takes the nearest source pixels instead.
void ScaleBitmapBilinear(QImage& destination, const QImage& source);
// The JPEG stretched to width x height, saved as a JPEG of quality 100: 1, or 0 when saving
// failed. Throws std::runtime_error when the source does not load.
[[nodiscard]] int ResizeJpegFile(std::string_view source, std::string_view target, int width, int height);

// ---- Registry (HKEY_CURRENT_USER and the other hives of platform/registry).

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };

// The value as text (an integer as its decimal text); "" when missing.
[[nodiscard]] std::string ReadRegValue(RegRoot root, std::string_view key, std::string_view name);
// Writes the text, creating the key; throws std::runtime_error when it cannot be written.
void WriteRegValue(RegRoot root, std::string_view key, std::string_view name, std::string_view value);

// ---- Archives (unpacked all or nothing; names leaving the target folder and links refused).

// Unpacks the archive into the folder ("": the current one) with the password (AES or
// traditional): 1 when every entry was written, 0 when none was.
[[nodiscard]] int UnzipArchive(std::string_view archive, std::string_view folder, std::string_view password);
// "ZWZipCompress" packs the file or folder `secondPath` into the archive `firstPath`;
// "ZWZipExtract" unpacks the archive `firstPath` into the folder `secondPath` (made when
// missing). False when that failed or for any other operation; `flag` changes nothing.
[[nodiscard]] bool CallZipLibrary(std::string_view operation, std::string_view firstPath, std::string_view secondPath,
                                  bool flag);

// ---- Encodings.

// The file's standard Base64 (no line breaks) as the whole target: 0, or 1 when the source cannot
// be read or the target not written (nothing ends the program).
[[nodiscard]] int Base64EncodeFile(std::string_view source, std::string_view target);
// The Base64 text of the bytes appended to `output`; returns its length.
std::size_t EncodeBase64Buffer(std::string_view bytes, std::string& output);
[[nodiscard]] std::string ReverseText(std::string_view text);
// Each whole pair of hex digits becomes the character of that code; a pair reading 0 adds
// nothing, a last single digit is ignored; EConvertError for a pair that is no hex number.
[[nodiscard]] std::string HexPairsToText(std::string_view text);
[[nodiscard]] std::string DecodeReversedHex(std::string_view text);

// ---- Numbers and others.

[[nodiscard]] int AbsInt(int value);
[[nodiscard]] int IndexOfInt(const std::vector<int>& list, int value);
// Indices that list the elements ascending; equal values keep their order.
[[nodiscard]] std::vector<int> SortedIndices(const std::vector<int>& list);

struct WebConfig;

// The modal member login of the start-up, on the configured service: true when the member
// logged in (CustomerId is then set).
[[nodiscard]] bool ShowMemberLogin(const WebConfig& config);

}  // namespace designer
