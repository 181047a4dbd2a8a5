// Palette drags.
#include "designer/PaletteDrag.h"

#include <QMimeData>

namespace designer {

std::unique_ptr<QMimeData> ElementMimeData(const ElementDrag& element)
{
    auto data = std::make_unique<QMimeData>();
    // The list's name has no line break, so the first one ends it.
    const QByteArray bytes = QByteArray::fromStdString(element.list + "\n" + element.caption);
    data->setData(QString::fromLatin1(ElementMimeType), bytes);
    return data;
}

std::optional<ElementDrag> ReadElementDrag(const QMimeData* data)
{
    const QString type = QString::fromLatin1(ElementMimeType);
    if (data == nullptr || !data->hasFormat(type))
        return std::nullopt;
    const std::string bytes = data->data(type).toStdString();
    const std::size_t end = bytes.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    // Only the first line break separates the two, so a caption with line breaks comes back whole:
    // "L\nA\nB" gives list "L" and caption "A\nB".
    return ElementDrag{bytes.substr(0, end), bytes.substr(end + 1)};
}

QStringList PaletteList::mimeTypes() const
{
    // Replaces Qt's own item format, so the list declares just the element type.
    return {QString::fromLatin1(ElementMimeType)};
}

QMimeData* PaletteList::mimeData(const QList<QListWidgetItem*>& items) const
{
    // Without data Qt starts no drag.
    if (items.isEmpty())
        return nullptr;
    // Qt's drag takes the data over.
    return ElementMimeData({objectName().toStdString(), items.front()->text().toStdString()}).release();
}

}  // namespace designer
