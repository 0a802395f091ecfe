#include "platform/qt/qt_settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace matgo {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString settingsKey(std::string_view section, std::string_view key) {
    return fromUtf8(section) + QLatin1Char('/') + fromUtf8(key);
}

// A value edited by hand may hold unquoted commas, which the INI reader splits into a list.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

}  // namespace

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {}

QString QtSettingsStore::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora");
}

QString QtSettingsStore::fileOf(std::string_view application) const {
    return folder_ + QLatin1Char('/') + fromUtf8(application) + QStringLiteral(".ini");
}

SettingsStatus QtSettingsStore::read(std::string_view application, std::string_view section,
                                     std::string_view key, std::string& value) {
    const QSettings settings(fileOf(application), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return SettingsStatus::Failed;
    }
    const QVariant stored = settings.value(settingsKey(section, key));
    if (!stored.isValid()) {
        return SettingsStatus::Missing;
    }
    value = textOf(stored).toStdString();
    return SettingsStatus::Ok;
}

bool QtSettingsStore::write(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view value) {
    QSettings settings(fileOf(application), QSettings::IniFormat);
    // Checked first: a value set on a store that cannot be saved would stay in Qt's shared cache
    // of the file and be read back as if it had been stored.
    if (settings.status() != QSettings::NoError || !settings.isWritable()) {
        return false;
    }
    settings.setValue(settingsKey(section, key), fromUtf8(value));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace matgo
