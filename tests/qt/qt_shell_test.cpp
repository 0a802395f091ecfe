// The desktop shell. Addresses, folders and pages go to a stand-in for the desktop's opener on the
// test's own search path, which records what it was given; programs really run.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/qt_shell.h"
#include "qt_test_object.h"

namespace matgo {

namespace {

// Writes an executable shell script.
bool writeScript(const QString& path, const QString& body) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) {
        return false;
    }
    script.write(("#!/bin/sh\n" + body).toUtf8());
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The opener "xdg-open", first on the search path: it appends its argument, and where its
// output went, to a record, says something on both outputs and fails, as an opener does that
// finds nothing to open with.
class StandInOpener {
  public:
    StandInOpener() : savedPath_(qgetenv("PATH")) {
        writeScript(
            folder_.filePath("xdg-open"),
            QStringLiteral(
                "echo \"$1 $(/usr/bin/readlink /proc/$$/fd/1) $(/usr/bin/readlink /proc/$$/fd/2)\""
                " >> '%1'\n"
                "echo 'xdg-open: no method available' >&2\n"
                "echo 'nothing'\nexit 3\n")
                .arg(record()));
        qputenv("PATH", folder_.path().toLocal8Bit() + ':' + savedPath_);
    }
    ~StandInOpener() { qputenv("PATH", savedPath_); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    QString record() const { return folder_.filePath("record"); }
    // The targets opened so far, once the opener has written them.
    QStringList opened(qsizetype expected) const {
        // Fewer than expected, when they do not come in time: the comparison says so.
        [[maybe_unused]] const bool came =
            QTest::qWaitFor([&] { return linesOf(record()).size() >= expected; }, 10000);
        QStringList targets;
        for (const QString& line : linesOf(record())) {
            targets << line.section(u' ', 0, 0);
        }
        return targets;
    }

  private:
    QTemporaryDir folder_;
    QByteArray savedPath_;
};

}  // namespace

class QtShellTest : public QObject {
    Q_OBJECT

  private slots:
    void webAddressesAndExistingFoldersOpenAndNothingElseDoes() {
        StandInOpener opener;
        QTemporaryDir folder;
        QtShell shell(folder.path());
        QVERIFY(shell.open("https://game.example/redir.asp?no=3"));
        QVERIFY(shell.open("http://127.0.0.1:8080/", ""));
        QVERIFY(shell.open(folder.path().toStdString()));
        for (const std::string& refused :
             {std::string(), std::string("ftp://game.example/"), std::string("javascript:alert(1)"),
              std::string("file:///etc/passwd"), std::string("http://"),
              folder.filePath("missing").toStdString()}) {
            QVERIFY2(!shell.open(refused), refused.c_str());
        }
        QStringList opened = opener.opened(3);
        opened.sort();
        QCOMPARE(opened, (QStringList{folder.path(), "http://127.0.0.1:8080/",
                                      "https://game.example/redir.asp?no=3"}));
    }

    // An opener that fails says so on its outputs: none of it reaches the player's terminal.
    void whatTheOpenerSaysGoesNowhere() {
        StandInOpener opener;
        QTemporaryDir folder;
        QtShell shell(folder.path());
        QVERIFY(shell.open(folder.path().toStdString()));
        QCOMPARE(opener.opened(1), QStringList{folder.path()});
        QCOMPARE(linesOf(opener.record()).first().section(u' ', 1),
                 QStringLiteral("/dev/null /dev/null"));
    }

    // Where nothing could open a folder or an address, asking costs nothing and says nothing.
    void withoutAnOpenerNothingIsSaidOrLeftBehind() {
        const QByteArray savedPath = qgetenv("PATH");
        QTemporaryDir emptyPath;
        QTemporaryDir pages;
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QtShell shell(pages.path());
        QVERIFY(!shell.open(pages.path().toStdString()));
        QVERIFY(!shell.open("https://game.example/redir.asp?no=7"));
        QVERIFY(!shell.openPost("https://game.example/redir.asp?no=6"));
        qputenv("PATH", savedPath);
        QCOMPARE(QDir(pages.path()).entryList(QDir::Files), QStringList());
    }

    void programGetsItsParametersAsOneArgumentAndNoInterpreterReadsThem() {
        StandInOpener opener;
        QTemporaryDir folder;
        const QString record = folder.filePath("record");
        const QString out = folder.filePath("out");
        const QString pwned = folder.filePath("pwned");
        QVERIFY(writeScript(
            record, QStringLiteral("printf '%s|%s' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                        .arg(out)));
        const std::string parameters = "x; touch " + pwned.toStdString() + " $(touch " +
                                       pwned.toStdString() + ") | touch " + pwned.toStdString();

        QtShell shell(folder.path());
        QVERIFY(!shell.open("true; touch " + pwned.toStdString()));
        QVERIFY(!shell.open(record.toStdString() + " " + parameters));
        QVERIFY(shell.open(record.toStdString(), parameters));

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().toStdString(), "1|" + parameters);
        QVERIFY(!QFile::exists(pwned));
        QVERIFY(linesOf(opener.record()).isEmpty());
    }

    void postOpensASelfSubmittingPrivatePageWithTheAddressEscaped() {
        StandInOpener opener;
        QTemporaryDir folder;
        QtShell shell(folder.path());
        QVERIFY(!shell.openPost("file:///etc/passwd"));
        QVERIFY(!shell.openPost("not an address"));
        QVERIFY(
            shell.openPost("https://game.example/redir.asp?no=6&x=\"><script>alert(1)</script>"));

        const QStringList opened = opener.opened(1);
        QCOMPARE(opened.size(), 1);
        QFile file(opened.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY2(html.contains("<form method=\"post\" action=\"https://game.example/redir.asp?no=6"
                               "&amp;x=%22%3E%3Cscript%3Ealert(1)%3C/script%3E\""),
                 qPrintable(html));
        QVERIFY(html.contains("document.forms[0].submit()"));
        QVERIFY(!html.contains("<script>"));
    }
};

}  // namespace matgo

MATGO_QT_TEST(qt_shell, matgo::QtShellTest)
#include "qt_shell_test.moc"
