#pragma once

#include <QByteArray>
#include <QString>

namespace quorda::link {

// A port that vanished and came back may now lead to another device: the adapter was moved
// to another module, or another program's pseudo-terminal got the number. Before anything of
// the running operation goes out again, the device there is asked for its kind (a read of
// address 255, as detection asks it) and must name the kind the operation was started with.
//
//   lost ──(open again)──> confirming: every write of the owner becomes the kind question
//   confirming ──(positive reply echoing address 255, same kind)──> confirmed: writes pass
//   confirming ──(positive reply echoing address 255, other kind)──> refused: nothing more
//                                                                   is written on this name
//
// Anything else that arrives while confirming (a negative reply, noise, a stale answer of
// the old device) is ignored; the owner's next repeat asks again.
class ReturnedPortCheck {
public:
    enum class Verdict { Pending, Same, Other };

    // 0: the kind is not known, so a returned port cannot be confirmed and is used as before.
    void setExpectedKind(int kind) { m_expected = kind; }
    int expectedKind() const { return m_expected; }

    // The port came back: answers are collected from now on.
    void begin() { m_pending.clear(); }
    // The frame to send instead of the owner's bytes while confirming.
    static QByteArray question();
    // Takes what arrived; Other leaves the kind the device named in foundKind().
    Verdict take(const QByteArray& bytes);
    int foundKind() const { return m_found; }

    // A /dev/pts/N name is handed to the next program that asks for a pseudo-terminal, so
    // once it is gone it is gone; a symbolic link (a by-id name, a simulator's --link) or a
    // real device node may come back.
    static bool nameMayComeBack(const QString& systemPath);

private:
    QByteArray m_pending;
    int m_expected = 0;
    int m_found = -1;
};

} // namespace quorda::link
