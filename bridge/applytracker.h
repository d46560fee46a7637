// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandqueue.h"

#include <QList>
#include <QString>
#include <limits>

// Gathers the outcomes of the device commands one apply issues (the command ids between its begin
// and its end) into one result for the page that asked for it.
class ApplyTracker {
public:
    // Worst first wins: a failed transfer outweighs a busy link, which outweighs a change kept for a
    // keyboard that is not there.
    enum class Result { Applied, Stored, Busy, Failed };
    struct Outcome {
        int ticket = 0;
        Result result = Result::Applied;
    };

    // Opens an apply whose commands get ids from nextCommandId on; an apply begun while another is
    // open joins it (same ticket).
    int begin(quint64 nextCommandId);
    // Closes the apply once its outermost begin ends; lastCommandId is the last id it issued.
    void end(int ticket, quint64 lastCommandId);
    // A change of the open apply was stored for a keyboard that is not there.
    void noteStored();
    // A change of the open apply could not be written to its profile file, so nothing was sent.
    void noteNotWritten();
    void noteFinished(quint64 id, CommandResult result);
    // Applies whose every command has an outcome, in the order they ended; each is given once.
    QList<Outcome> takeCompleted();

    bool isOpen() const { return m_depth > 0; }
    static QString resultName(Result result);

private:
    struct Batch {
        int ticket = 0;
        quint64 first = 0;
        quint64 last = std::numeric_limits<quint64>::max();
        bool ended = false;
        quint64 finished = 0;
        Result worst = Result::Applied;
        void take(Result r)
        {
            if (int(r) > int(worst))
                worst = r;
        }
        bool complete() const { return ended && (last < first || finished >= last - first + 1); }
    };

    QList<Batch> m_batches;
    int m_depth = 0;
    int m_nextTicket = 1;
};
