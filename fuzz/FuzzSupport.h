#pragma once

#include "link/SerialLink.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A broken rule is a finding like a crash: say which one and stop, so that libFuzzer keeps
// the input and the replay of the corpus fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,          \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace quorda::fuzz {

// Hands out the fuzzer's bytes in the order the target asks for them; zeros once they are
// used up, so that every input is a complete script.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    std::size_t remaining() const { return m_size - m_pos; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // At most count bytes, fewer at the end of the input.
    QByteArray bytes(std::size_t count) {
        const std::size_t n = count < remaining() ? count : remaining();
        const QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return out;
    }
    QByteArray rest() { return bytes(remaining()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A port whose far end is the fuzz target: written bytes wait in `unanswered` until the
// target answers them (or not), received bytes are whatever the target injects.
class FuzzLink : public link::SerialLink {
public:
    void setPortName(const QString& name) override { m_name = name; }
    QString portName() const override { return m_name; }
    void setBaudRate(int) override {}
    bool open() override {
        m_open = true;
        return true;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void write(const QByteArray& bytes) override {
        // Bytes written to a closed port never reach the device.
        if (m_open)
            unanswered.append(bytes);
        ++writes;
    }

    void inject(const QByteArray& bytes) {
        if (bytes.isEmpty())
            return;
        if (beforeDelivery)
            beforeDelivery();
        emit bytesReceived(bytes);
    }
    // The bytes as received events of piece bytes each (the last may be shorter).
    void injectInPieces(const QByteArray& bytes, int piece) {
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            inject(bytes.mid(at, piece));
    }
    QByteArray takeUnanswered() {
        QByteArray out;
        out.swap(unanswered);
        return out;
    }

    QByteArray unanswered;
    int writes = 0;
    // Called before each received-data event.
    std::function<void()> beforeDelivery;

private:
    QString m_name;
    bool m_open = false;
};

} // namespace quorda::fuzz
