// The audio output of the game window: one QAudioSink per open device, on the system's default
// output. Where no sound server or device is available, opening fails and the game goes on
// silently. The sinks' state changes are taken on the user-interface thread and turned into done
// notices posted to the game's event loop. While `silent` holds (the game runs ahead on virtual
// time), a buffer written is over at once and nothing is heard.
#pragma once

#include <QAudio>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "platform/audio_out.h"
#include "platform/event_loop.h"

class QAudioSink;

namespace matgo {

class QtAudioOut final : public AudioOut {
  public:
    explicit QtAudioOut(EventLoop& loop, std::function<bool()> silent = {});
    ~QtAudioOut() override;
    QtAudioOut(const QtAudioOut&) = delete;
    QtAudioOut& operator=(const QtAudioOut&) = delete;

    AudioDevice open(const AudioFormat& format, DoneHandler onDone) override;
    bool write(AudioDevice device, std::span<const std::uint8_t> buffer) override;
    void reset(AudioDevice device) override;
    void close(AudioDevice device) override;

  private:
    struct Device {
        AudioFormat format;
        DoneHandler onDone;
        std::unique_ptr<QAudioSink> sink;
        QByteArray bytes;
        QBuffer source;
        bool playing = false;
        std::uint64_t playback = 0;  // counts the writes, so a late drain check finds its own
    };

    void stateChanged(AudioDevice device, QAudio::State state);
    // The sink has read the whole buffer: the notice follows once the sound server has played
    // what it still holds.
    void drain(AudioDevice device, Device& entry);
    // Ends the playing buffer of the device and posts its notice.
    void finish(AudioDevice device, Device& entry);

    EventLoop& loop_;
    std::function<bool()> silent_;
    // Receives the sinks' signals on the thread that made the output: the user-interface thread.
    QObject receiver_;
    std::map<AudioDevice, std::unique_ptr<Device>> devices_;
    AudioDevice lastDevice_ = 0;
};

}  // namespace matgo
