/*
 * Opens what the game asks for on the desktop. An http or https address with a host goes to the
 * first page opener found on the search path. An existing path that is an executable file is
 * started directly, and any other existing path goes to the first file opener found. openPost
 * writes a page that submits an empty form to the address into a temporary file and hands that
 * file to a page opener. Each process is started detached, and a missing opener, a missing path or
 * a failed write gives false.
 */
#include "platform/qt/qt_shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <optional>

namespace matgo {

namespace {

// A web address the browser may be given: http or https with a host.
std::optional<QUrl> webAddress(const std::string& target) {
    const QUrl url(QString::fromStdString(target), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return std::nullopt;
    }
    return url;
}

// What opens a folder or a document, and what opens a web page, first found first.
const QStringList kFileOpeners{QStringLiteral("xdg-open")};
const QStringList kPageOpeners{QStringLiteral("xdg-open"), QStringLiteral("sensible-browser")};

QString findOpener(const QStringList& openers) {
    for (const QString& name : openers) {
        // An empty result means the name is not installed, and the next name in the list is tried.
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) {
            return program;
        }
    }
    return {};
}

bool startOpener(const QString& opener, const QString& target) {
    QProcess process;
    process.setProgram(opener);
    process.setArguments({target});
    // With all three streams on the null device, the opener cannot wait for input and prints
    // nothing to the player's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The child outlives this QProcess, which is destroyed on return; true only means it started,
    // not that anything opened.
    return process.startDetached();
}

bool openWith(const QStringList& openers, const QString& target) {
    const QString opener = findOpener(openers);
    // An empty name means no opener is installed, so false is returned without starting anything.
    return !opener.isEmpty() && startOpener(opener, target);
}

bool startProgram(const QFileInfo& program, const std::string& parameters) {
    QStringList arguments;
    // Empty parameters give no argument at all rather than one empty one; otherwise the whole
    // string is a single argument, so "-x 1" is not split at the space.
    if (!parameters.empty()) {
        arguments << QString::fromStdString(parameters);
    }
    return QProcess::startDetached(program.absoluteFilePath(), arguments);
}

}  // namespace

QString FormPostPage(const QString& address) {
    // Escaping keeps an address with & or " inside the action attribute; "a?b=1&c=2" is written as
    // "&amp;", which the browser reads back as &.
    const QString action = address.toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title></head>\n"
               "<body onload=\"document.forms[0].submit()\">\n"
               "<form method=\"post\" action=\"%1\" "
               "enctype=\"application/x-www-form-urlencoded\">\n"
               "<noscript><input type=\"submit\" value=\"%1\"></noscript>\n"
               "</form>\n</body></html>\n")
        .arg(action);
}

QtShell::QtShell(QString pageFolder) : pageFolder_(std::move(pageFolder)) {}

QString QtShell::defaultPageFolder() {
    // The runtime location can be empty when the system defines none; the temporary folder is used
    // then.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool QtShell::open(const std::string& target, const std::string& parameters) {
    // Web addresses are tried first, so a valid http address is never looked up as a file.
    if (const std::optional<QUrl> address = webAddress(target)) {
        return openWith(kPageOpeners, address->toString(QUrl::FullyEncoded));
    }
    const QFileInfo local(QString::fromStdString(target));
    if (target.empty() || !local.exists()) {
        return false;
    }
    // Only regular files with the execute bit are run; an executable folder goes to the file
    // opener instead.
    if (local.isFile() && local.isExecutable()) {
        return startProgram(local, parameters);
    }
    return openWith(kFileOpeners, local.absoluteFilePath());
}

bool QtShell::openPost(const std::string& address) {
    const std::optional<QUrl> url = webAddress(address);
    // The opener is looked up before any file is written, so with no opener nothing is left on
    // disk.
    const QString opener = findOpener(kPageOpeners);
    if (!url || opener.isEmpty()) {
        return false;
    }
    QTemporaryFile page(pageFolder_ + QStringLiteral("/velmora-matgo-post-XXXXXX.html"));
    // The file must outlive this object, because the browser reads it only after the opener has
    // started.
    page.setAutoRemove(false);
    if (!page.open()) {
        return false;
    }
    const QByteArray html = FormPostPage(url->toString(QUrl::FullyEncoded)).toUtf8();
    // A short write or a failed flush removes the partial page, and false is returned.
    if (page.write(html) != html.size() || !page.flush()) {
        page.remove();
        return false;
    }
    // The file is closed before the opener starts, so the whole page is on disk when the browser
    // reads it.
    page.close();
    return startOpener(opener, page.fileName());
}

}  // namespace matgo
