// Renders a page the game shows in its window the way the game does (a QTextBrowser without
// scroll bars, NanumGothic as the application font) and saves what the widget shows.
// Usage: panel_shot FONT.ttf PAGE.html BASE-URL WIDTH HEIGHT OUT.png
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QTextBrowser>
#include <QUrl>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 7) {
        return 2;
    }
    const int font = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (font >= 0) {
        app.setFont(QFont(QFontDatabase::applicationFontFamilies(font).value(0), 9));
    }
    QFile page(QString::fromLocal8Bit(argv[2]));
    if (!page.open(QIODevice::ReadOnly)) {
        return 1;
    }
    QTextBrowser browser;
    browser.setFrameShape(QFrame::NoFrame);
    browser.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser.resize(QString(argv[4]).toInt(), QString(argv[5]).toInt());
    browser.document()->setBaseUrl(QUrl(QString::fromLocal8Bit(argv[3])));
    browser.setHtml(QString::fromUtf8(page.readAll()));
    browser.show();
    app.processEvents();
    // Whether the page fits: the document's height against the panel's.
    const int needed = static_cast<int>(browser.document()->size().height());
    const int width = static_cast<int>(browser.document()->size().width());
    std::printf("%s: document %dx%d in a panel of %sx%s%s\n", argv[2], width, needed, argv[4],
                argv[5], needed > browser.height() || width > browser.width() ? "  TOO BIG" : "");
    return browser.grab().save(QString::fromLocal8Bit(argv[6])) ? 0 : 1;
}
