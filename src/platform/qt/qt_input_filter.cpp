#include "platform/qt/qt_input_filter.h"

#include <QCoreApplication>
#include <QEvent>

namespace matgo {

namespace {

bool isUserInput(const QEvent& event) {
    // A close asked for by the user (the title bar's button) is input too; a close the program
    // itself makes is not spontaneous and goes through.
    return event.isInputEvent() || (event.type() == QEvent::Close && event.spontaneous());
}

}  // namespace

void QtInputFilter::install() {
    if (installed_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

void QtInputFilter::remove() {
    if (!installed_) {
        return;
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    installed_ = false;
}

bool QtInputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (isUserInput(*event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace matgo
