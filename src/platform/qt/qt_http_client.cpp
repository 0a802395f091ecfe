#include "platform/qt/qt_http_client.h"

#include <QEventLoop>
#include <string>
#include <thread>

#include "platform/qt/qt_event_loop.h"

namespace matgo {

std::optional<HttpReply> QtHttpClient::post(std::string_view address, std::string_view body,
                                            std::string_view contentType, int timeoutSeconds) {
    const QtEventLoop::Hold hold(loop_);
    const std::string addressText(address);
    const std::string bodyText(body);
    const std::string typeText(contentType);
    std::optional<HttpReply> reply;
    QEventLoop waiting;
    std::thread worker([&] {
        {
            const std::lock_guard lock(clientInUse_);
            reply = client_.post(addressText, bodyText, typeText, timeoutSeconds);
        }
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    // The nested loop also ends when the application quits; the worker still ends within the
    // time-out, and its reply is taken all the same.
    worker.join();
    return reply;
}

}  // namespace matgo
