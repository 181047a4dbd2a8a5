// Setting up QFileDialog from a VCL-style request and reading the choice back.
#include "platform/ui/QtUi.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FileFilter.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <array>

namespace platform::ui {
namespace {

constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

QLocale Chinese()
{
    return QLocale(QLocale::Chinese, QLocale::China);
}

// "975 字节", "63.5 KB", "1.4 MB": the units of a Chinese desktop, 1024 to the next.
QString ChineseFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return Chinese().toString(bytes) + QStringLiteral(" 字节");
    static constexpr std::array<const char*, 4> units{"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return QLocale::c().toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString ChineseDate(const QDateTime& time)
{
    return Chinese().toString(time, QLocale::ShortFormat);
}

// Qt's file model writes sizes and modified dates in the environment's locale, whatever the
// default locale is (so with LANG=C "975 bytes", "63.48 KiB": these come from the locale, which no
// translation reaches), and its type texts have no Chinese translation: the dialog shows all
// three in Chinese as it shows everything else.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const int column = index.column();
        if (files && role == Qt::DisplayRole && (column == SizeColumn || column == TypeColumn || column == DateColumn)) {
            const QModelIndex source = mapToSource(index);
            if (column == DateColumn)
                return ChineseDate(files->lastModified(source));
            if (column == SizeColumn)
                return files->isDir(source) ? QString() : ChineseFileSize(files->size(source));
            const QString suffix = files->fileInfo(source).suffix();
            if (files->isDir(source))
                return QStringLiteral("文件夹");
            return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt sizes the detail view's columns for its own English texts; the Chinese ones get columns as
// wide as the widest text they can show.
void FitDetailColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    const QFontMetrics metrics = view->fontMetrics();
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    const auto widest = [&](QString sample) {
        sample.replace(QLatin1Char('0'), widestDigit);
        return metrics.horizontalAdvance(sample);
    };
    // The item's text margins each side, and a little air before the next column.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 8;
    QHeaderView* header = view->header();
    const int size = std::max({widest(QStringLiteral("1,000 字节")), widest(QStringLiteral("1000.0 KB")),
                               widest(QStringLiteral("1000.0 MB")), widest(QStringLiteral("1000.0 GB"))});
    header->resizeSection(SizeColumn, size + margins);
    header->resizeSection(TypeColumn, std::max(header->sectionSize(TypeColumn),
                                               metrics.horizontalAdvance(QStringLiteral("QV3D 文件")) + margins));
    header->resizeSection(DateColumn, widest(ChineseDate(QDateTime(QDate(2000, 10, 20), QTime(20, 0)))) + margins);
    // The names take what is left: a stretched last column would cut the dates in a narrow dialog.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

QString DefaultTitle(FileDialogKind kind)
{
    return IsSaveKind(kind) ? QStringLiteral("另存为") : QStringLiteral("打开");
}

}  // namespace

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    const bool save = IsSaveKind(request.kind);
    // Qt's own dialog, whatever desktop the session has: it speaks Chinese with the program.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));  // owned by the dialog
    FitDetailColumns(dialog);
    dialog.setWindowTitle(request.title.empty() ? DefaultTitle(request.kind) : QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The list shows the VCL descriptions; the case-insensitive patterns stay out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);

    QStringList filters;
    for (const std::string& filter : ToQtNameFilters(request.filter))
        filters << QString::fromStdString(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // VCL starts on the first filter when FilterIndex is out of range.
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.initialDir.empty())
        dialog.setDirectory(QString::fromStdString(ToSlashSeparators(request.initialDir)));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(ToSlashSeparators(request.fileName)));
}

FileDialogResult FileDialogResultOf(const QFileDialog& dialog)
{
    FileDialogResult result;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        result.fileName = files.first().toStdString();
    // With HideNameFilterDetails, Qt 6.4 reports the selected filter without its patterns.
    const QStringList filters = dialog.nameFilters();
    const QString selected = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == selected || filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))) == selected) {
            result.filterIndex = int(i) + 1;
            break;
        }
    }
    return result;
}

}  // namespace platform::ui
