// Registry over QSettings INI files. QSettings compares keys with case on this platform, so
// every look-up walks the stored groups and names and takes the one that matches without
// case; a new key or value keeps the spelling it is written with.
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <mutex>

namespace platform::registry {

namespace {

// The default value's slot, as .reg files write it.
constexpr char kDefaultValueName[] = "@";

std::mutex& RootMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString& RootText()
{
    static QString root;
    return root;
}

[[nodiscard]] QString DefaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/rolvenk3d/registry";
}

[[nodiscard]] QString CurrentRoot()
{
    const std::lock_guard lock(RootMutex());
    return RootText().isEmpty() ? DefaultRoot() : RootText();
}

[[nodiscard]] QString HiveFileName(Hive hive)
{
    switch (hive) {
    case Hive::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT.ini");
    case Hive::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER.ini");
    case Hive::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE.ini");
    }
    return QStringLiteral("HKEY_OTHER.ini");
}

[[nodiscard]] QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Finds `name` among `candidates` without case; the stored spelling, or empty.
[[nodiscard]] QString Match(const QStringList& candidates, const QString& name)
{
    for (const QString& candidate : candidates) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return {};
}

// One hive file opened at a key. `Enter` walks down the key path: with `create` a missing
// key is entered under the spelling given (QSettings makes it when a value is written).
class HiveFile {
public:
    explicit HiveFile(Hive hive) : settings_(CurrentRoot() + "/" + HiveFileName(hive), QSettings::IniFormat) {}

    [[nodiscard]] bool Enter(std::string_view key, bool create)
    {
        // "/" would split a name inside QSettings anyway: take it as a separator too.
        const QStringList parts =
            ToQString(key).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            QString stored = Match(settings_.childGroups(), part);
            if (stored.isEmpty()) {
                if (!create)
                    return false;
                stored = part;
            }
            settings_.beginGroup(stored);
        }
        return true;
    }

    // The stored spelling of a value name, or empty when there is none.
    [[nodiscard]] QString FindValue(const QString& name) { return Match(settings_.childKeys(), name); }

    [[nodiscard]] QSettings& Settings() { return settings_; }

    [[nodiscard]] bool Save()
    {
        settings_.sync();
        // The hives hold the member's login: readable by the user alone.
        QFile::setPermissions(settings_.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return settings_.status() == QSettings::NoError;
    }

private:
    QSettings settings_;
};

[[nodiscard]] std::optional<QString> ValueName(std::string_view name)
{
    if (name.find_first_of("\\/") != std::string_view::npos)
        return std::nullopt;
    return name.empty() ? QString::fromLatin1(kDefaultValueName) : ToQString(name);
}

[[nodiscard]] std::optional<QVariant> Read(Hive hive, std::string_view key, std::string_view name)
{
    const std::optional<QString> valueName = ValueName(name);
    if (!valueName)
        return std::nullopt;
    HiveFile file(hive);
    if (!file.Enter(key, false))
        return std::nullopt;
    const QString stored = file.FindValue(*valueName);
    if (stored.isEmpty())
        return std::nullopt;
    return file.Settings().value(stored);
}

[[nodiscard]] bool Write(Hive hive, std::string_view key, std::string_view name, const QVariant& value)
{
    const std::optional<QString> valueName = ValueName(name);
    if (!valueName || !QDir().mkpath(CurrentRoot()))
        return false;
    HiveFile file(hive);
    if (!file.Enter(key, true))
        return false;
    const QString stored = file.FindValue(*valueName);
    file.Settings().setValue(stored.isEmpty() ? *valueName : stored, value);
    return file.Save();
}

[[nodiscard]] QString AsText(const QVariant& value)
{
    // A hand-edited INI line "a, b" comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

}  // namespace

void SetRoot(std::string_view folder)
{
    const std::lock_guard lock(RootMutex());
    RootText() = ToQString(folder);
}

std::string GetRoot()
{
    return CurrentRoot().toStdString();
}

std::optional<std::string> ReadString(Hive hive, std::string_view key, std::string_view name)
{
    const std::optional<QVariant> value = Read(hive, key, name);
    if (!value)
        return std::nullopt;
    return AsText(*value).toStdString();
}

bool WriteString(Hive hive, std::string_view key, std::string_view name, std::string_view value)
{
    return Write(hive, key, name, ToQString(value));
}

std::optional<std::int32_t> ReadInteger(Hive hive, std::string_view key, std::string_view name)
{
    const std::optional<QVariant> value = Read(hive, key, name);
    if (!value)
        return std::nullopt;
    // INI files keep no types: the number is text. toLongLong ignores the process locale.
    bool ok = false;
    const qlonglong number = AsText(*value).trimmed().toLongLong(&ok);
    if (!ok || number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // A DWORD above 0x7FFFFFFF reads as the negative integer Windows callers see.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

bool WriteInteger(Hive hive, std::string_view key, std::string_view name, std::int32_t value)
{
    return Write(hive, key, name, QVariant(static_cast<int>(value)));
}

bool DeleteValue(Hive hive, std::string_view key, std::string_view name)
{
    const std::optional<QString> valueName = ValueName(name);
    if (!valueName)
        return false;
    HiveFile file(hive);
    if (!file.Enter(key, false))
        return false;
    const QString stored = file.FindValue(*valueName);
    if (stored.isEmpty())
        return false;
    file.Settings().remove(stored);
    return file.Save();
}

bool KeyExists(Hive hive, std::string_view key)
{
    HiveFile file(hive);
    if (!file.Enter(key, false))
        return false;
    return !file.Settings().childKeys().isEmpty() || !file.Settings().childGroups().isEmpty();
}

}  // namespace platform::registry
