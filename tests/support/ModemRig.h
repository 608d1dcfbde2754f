#pragma once

// A modem session over a fake port, driven tick by tick, for the modem pass-through tests.
#include "gsm/ModemPassThrough.h"
#include "gsm/ModuleSession.h"
#include "link/Frame.h"
#include "support/SequencerBench.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace quorda;
using namespace quorda::gsm;

inline const QByteArray kModemModeAck = link::makeFrame(link::kPositiveReply, 0xAC, 0, 0);

struct Rig {
    Rig() {
        auto fake = std::make_unique<FakeLink>();
        link = fake.get();
        session = std::make_unique<ModuleSession>(std::move(fake));
        session->sequencer().setLanguage(Language::English);
    }
    link::CommandSequencer& seq() { return session->sequencer(); }
    ModemPassThrough& modem() { return session->modem(); }

    // Ticks until the tool writes something new; returns it (empty after `limit` ticks).
    QByteArray nextLine(int limit = 200) {
        const auto before = link->written.size();
        ticksUntil(
            seq(), [&] { return link->written.size() > before; }, limit);
        return link->written.size() > before ? link->written.at(before) : QByteArray();
    }
    // Ticks while idle would not end the test; returns the number of ticks until state 0.
    int runUntilIdle(int limit = 2000) {
        return ticksUntil(
            seq(), [this] { return !seq().isBusy(); }, limit,
            [this] {
                if (responder) {
                    while (answered < link->written.size())
                        deliver(responder(link->written.at(answered++)));
                }
            });
    }
    void deliver(const QByteArray& bytes) {
        if (chunk <= 0) {
            if (!bytes.isEmpty())
                link->inject(bytes);
            return;
        }
        for (int at = 0; at < bytes.size(); at += chunk)
            link->inject(bytes.mid(at, chunk));
    }
    // The module answers the mode command, the modem the "AT" check.
    void enterModemMode() {
        QCOMPARE(nextLine().left(4), link::makeFrame(0, 0xFD, 0, 0).left(4));
        link->inject(kModemModeAck);
        QCOMPARE(seq().state(), quorda::link::state::kModemRouteCheck);
        QCOMPARE(nextLine(), QByteArray("AT\r"));
        link->inject("AT\r\r\nOK\r\n");
    }

    FakeLink* link = nullptr;
    std::unique_ptr<ModuleSession> session;
    std::function<QByteArray(const QByteArray&)> responder;
    qsizetype answered = 0;
    int chunk = 0;
};

inline QByteArray answer(const QByteArray& line, const QByteArray& rest) {
    return line + "\r\n" + rest;
}
