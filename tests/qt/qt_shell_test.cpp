// The desktop shell. Addresses and folders are caught by URL handlers of the test instead of
// reaching a browser; programs really run.
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "platform/qt/qt_shell.h"

namespace matgo {

class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void open(const QUrl& url) { opened << url; }
};

class QtShellTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }

    void init() {
        catcher_.opened.clear();
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(scheme, &catcher_, "open");
        }
    }

    void webAddressesAndExistingFoldersOpenAndNothingElseDoes() {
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
        QCOMPARE(catcher_.opened,
                 (QList<QUrl>{QUrl("https://game.example/redir.asp?no=3"),
                              QUrl("http://127.0.0.1:8080/"), QUrl::fromLocalFile(folder.path())}));
    }

    void programGetsItsParametersAsOneArgumentAndNoInterpreterReadsThem() {
        QTemporaryDir folder;
        const QString record = folder.filePath("record");
        const QString out = folder.filePath("out");
        const QString pwned = folder.filePath("pwned");
        QFile script(record);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral(
                         "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                         .arg(out)
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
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
        QVERIFY(catcher_.opened.isEmpty());
    }

    void postOpensASelfSubmittingPrivatePageWithTheAddressEscaped() {
        QTemporaryDir folder;
        QtShell shell(folder.path());
        QVERIFY(!shell.openPost("file:///etc/passwd"));
        QVERIFY(!shell.openPost("not an address"));
        QVERIFY(
            shell.openPost("https://game.example/redir.asp?no=6&x=\"><script>alert(1)</script>"));

        QCOMPARE(catcher_.opened.size(), 1);
        const QUrl page = catcher_.opened.first();
        QVERIFY(page.isLocalFile());
        QFile file(page.toLocalFile());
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

  private:
    UrlCatcher catcher_;
};

}  // namespace matgo

QTEST_MAIN(matgo::QtShellTest)
#include "qt_shell_test.moc"
