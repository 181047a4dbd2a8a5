// The shared steps of the bill-of-materials and export files.
#include "lib3d/cabinet/production/BomFiles.h"

#include "lib3d/records/NumberText.h"
#include "platform/fs/PathResolve.h"
#include "platform/xml/Document.h"

namespace lib3d {

// Creates and saves the XML documents of the production files, and formats their running numbers.
std::unique_ptr<platform::xml::Document> CreateBomDocument()
{
    return platform::xml::CreateDocument("GBK");
}

bool SaveBomDocument(const platform::xml::Document& document, std::string_view path)
{
    // The path is resolved first, so a bad one ends the call before anything is written.
    const auto file = platform::fs::ResolveForCreate(path);
    if (!file)
        return false;
    return platform::xml::SaveFile(document, *file).ok();
}

std::string BomSerialText(int number)
{
    std::string text = IntToText(number);
    // 7 gets two zeros and becomes "007"; a negative number stays unpadded.
    if (number >= 0 && text.size() < 3)
        text.insert(0, 3 - text.size(), '0');
    return text;
}

}  // namespace lib3d
