/*
 * Answers the game's file questions through Qt: whether a path exists, making a folder, the
 * program's own folder, and a writable special folder.
 */
#include "disk_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace matgo {

bool DiskFiles::exists(const std::string& path) const {
    return QFileInfo::exists(QString::fromStdString(path));
}

bool DiskFiles::createFolder(const std::string& path) {
    return QDir().mkpath(QString::fromStdString(path));
}

std::string DiskFiles::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString();
}

// Whichever folder is asked for, the desktop's writable location is returned.
std::string DiskFiles::specialFolder(SpecialFolder) const {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
}

}  // namespace matgo
