/*
 * Plays the game's sound buffers, one QAudioSink per device, on the default output. open checks
 * the format and connects the sink's state changes, queued onto receiver_. write copies a buffer
 * into the device's QBuffer and starts the sink. When the sink goes idle, drain waits out the
 * audio still held by the server on a timer. finish then stops the sink and posts onDone to the
 * game's event loop. playing gates each step so a buffer ends once, and the playback count lets a
 * timer left from an earlier write see it has nothing to do.
 */
#include "platform/qt/qt_audio_out.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace matgo {

namespace {

// Time given to the sound server beyond the buffered samples before the end is reported.
constexpr double kDrainMarginSeconds = 0.03;

std::optional<QAudioFormat::SampleFormat> sampleFormatOf(const AudioFormat& format) {
    // The float tag is checked before the bit depth. Any other depth, such as 24 bits, gives no
    // format, and open returns 0.
    if (format.formatTag == kWaveFormatFloat) {
        return QAudioFormat::Float;
    }
    switch (format.bitsPerSample) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        case 32:
            return QAudioFormat::Int32;
        default:
            return std::nullopt;
    }
}

std::optional<QAudioFormat> qtFormatOf(const AudioFormat& format) {
    const std::optional<QAudioFormat::SampleFormat> sampleFormat = sampleFormatOf(format);
    // AudioFormat_IsPlayable must also accept the format; if either check fails, no Qt format is
    // made.
    if (!AudioFormat_IsPlayable(format) || !sampleFormat) {
        return std::nullopt;
    }
    QAudioFormat qtFormat;
    qtFormat.setSampleRate(static_cast<int>(format.sampleRate));
    qtFormat.setChannelCount(format.channels);
    qtFormat.setSampleFormat(*sampleFormat);
    return qtFormat;
}

}  // namespace

QtAudioOut::QtAudioOut(EventLoop& loop, std::function<bool()> silent)
    : loop_(loop), silent_(std::move(silent)) {}

QtAudioOut::~QtAudioOut() {
    for (auto& [device, entry] : devices_) {
        entry->sink->disconnect();
        entry->sink->stop();
    }
}

AudioDevice QtAudioOut::open(const AudioFormat& format, DoneHandler onDone) {
    const std::optional<QAudioFormat> qtFormat = qtFormatOf(format);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (!qtFormat || output.isNull() || !output.isFormatSupported(*qtFormat)) {
        // 0 means no device. Real ids start at 1 because lastDevice_ is incremented before use.
        return 0;
    }
    const AudioDevice device = ++lastDevice_;
    auto entry = std::make_unique<Device>();
    entry->format = format;
    entry->onDone = std::move(onDone);
    entry->sink = std::make_unique<QAudioSink>(output, *qtFormat);
    QObject::connect(
        entry->sink.get(), &QAudioSink::stateChanged, &receiver_,
        [this, device](QAudio::State state) { stateChanged(device, state); }, Qt::QueuedConnection);
    devices_[device] = std::move(entry);
    return device;
}

bool QtAudioOut::write(AudioDevice device, std::span<const std::uint8_t> buffer) {
    const auto it = devices_.find(device);
    // While a buffer is playing, the device refuses another until finish has ended it.
    if (it == devices_.end() || it->second->playing) {
        return false;
    }
    Device& entry = *it->second;
    // In silent mode the buffer counts as played and done at once. finish still delivers the
    // notice through the event loop, not from inside write.
    if (silent_ && silent_()) {
        entry.playing = true;
        ++entry.playback;
        finish(device, entry);
        return true;
    }
    // The sink takes whole frames only.
    const std::size_t frameBytes = AudioFormat_FrameBytes(entry.format);
    // A trailing partial frame is cut off: with 4-byte frames, a 10-byte buffer plays 8 bytes.
    const std::size_t bytes = buffer.size() - buffer.size() % frameBytes;
    // The QBuffer reads entry.bytes in place. It is closed before the array is replaced and
    // reopened on the new copy.
    entry.source.close();
    entry.bytes =
        QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(bytes));
    entry.source.setBuffer(&entry.bytes);
    entry.source.open(QIODevice::ReadOnly);
    entry.sink->start(&entry.source);
    // A start that fails leaves playing false and posts no notice; the caller only sees false.
    if (entry.sink->error() != QAudio::NoError || entry.sink->state() == QAudio::StoppedState) {
        entry.sink->stop();
        return false;
    }
    entry.playing = true;
    ++entry.playback;
    return true;
}

void QtAudioOut::finish(AudioDevice device, Device& entry) {
    entry.playing = false;
    // playing is cleared before stop, so the queued StoppedState from this stop is ignored by
    // stateChanged.
    entry.sink->stop();
    loop_.post([this, device] {
        // The device is looked up again when the posted call runs. If it was closed in between,
        // the notice is dropped.
        const auto it = devices_.find(device);
        if (it != devices_.end() && it->second->onDone) {
            it->second->onDone(device);
        }
    });
}

void QtAudioOut::drain(AudioDevice device, Device& entry) {
    const double total =
        AudioFormat_Seconds(entry.format, static_cast<std::size_t>(entry.bytes.size()));
    const double played = static_cast<double>(entry.sink->processedUSecs()) / 1e6;
    // What remains is the total minus what was processed, clamped into [0, total], plus the
    // margin. For a 1.0 s buffer with 0.9 s processed, that is 0.1 + 0.03 = 0.13 s, a 130 ms
    // timer.
    const double left = std::clamp(total - played, 0.0, total) + kDrainMarginSeconds;
    const std::uint64_t playback = entry.playback;
    QTimer::singleShot(
        static_cast<int>(std::ceil(left * 1000)), &receiver_, [this, device, playback] {
            const auto it = devices_.find(device);
            // The timer ends only the write it was started for. A reset, a lost device or a newer
            // write changes playing or playback, and the check skips it.
            if (it != devices_.end() && it->second->playing && it->second->playback == playback) {
                finish(device, *it->second);
            }
        });
}

// Idle: the sink has taken every byte of the buffer. Stopped while playing: the device was lost.
void QtAudioOut::stateChanged(AudioDevice device, QAudio::State state) {
    const auto it = devices_.find(device);
    if (it == devices_.end() || !it->second->playing) {
        return;
    }
    if (state == QAudio::IdleState) {
        drain(device, *it->second);
    } else if (state == QAudio::StoppedState) {
        finish(device, *it->second);
    }
}

void QtAudioOut::reset(AudioDevice device) {
    const auto it = devices_.find(device);
    // A device that is not playing is left alone. A playing one ends now and still gets its
    // notice.
    if (it != devices_.end() && it->second->playing) {
        finish(device, *it->second);
    }
}

void QtAudioOut::close(AudioDevice device) {
    const auto it = devices_.find(device);
    if (it == devices_.end()) {
        return;
    }
    // The sink is disconnected before stop so its last state change is not handled. Any queued
    // handler or posted notice afterwards finds the id gone and does nothing.
    it->second->sink->disconnect();
    it->second->sink->stop();
    devices_.erase(it);
}

}  // namespace matgo
