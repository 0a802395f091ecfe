/*
 * Answers the game's file-system questions through Qt: existence checks, single-level folder
 * creation, the executable's folder and the desktop folder.
 */
#include "platform/qt/qt_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace matgo {

bool QtFiles::exists(const std::string& path) const {
    return !path.empty() && QFileInfo::exists(QString::fromStdString(path));
}

bool QtFiles::createFolder(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const QString folder = QString::fromStdString(path);
    // The result of mkdir is ignored. Success is judged by a folder standing there afterwards, so
    // an existing folder also gives true.
    QDir().mkdir(folder);
    return QFileInfo(folder).isDir();
}

std::string QtFiles::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

std::string QtFiles::specialFolder(SpecialFolder folder) const {
    switch (folder) {
        case SpecialFolder::Desktop: {
            const QString desktop =
                QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
            if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) {
                return desktop.toStdString();
            }
            // Used when no desktop location is known or it is not a folder.
            return QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
        }
    }
    return {};
}

}  // namespace matgo
