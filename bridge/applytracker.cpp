// SPDX-License-Identifier: GPL-3.0-or-later
#include "applytracker.h"

// Matches finished device commands to applies by id range and keeps the worst outcome until
// takeCompleted hands it out. begin opens a batch with no upper limit on its ids, so a command
// that finishes before end is already counted; end then fixes the last id. Nested begins share one
// batch through m_depth, so each needs its own end with the shared ticket, and only the outermost
// closes the batch.
int ApplyTracker::begin(quint64 nextCommandId)
{
    if (m_depth++ > 0)
        return m_batches.last().ticket;
    Batch batch;
    batch.ticket = m_nextTicket++;
    batch.first = nextCommandId;
    m_batches.append(batch);
    return batch.ticket;
}

void ApplyTracker::end(int ticket, quint64 lastCommandId)
{
    if (m_depth == 0 || m_batches.isEmpty() || m_batches.last().ticket != ticket)
        return;
    if (--m_depth > 0)
        return;
    Batch &batch = m_batches.last();
    batch.ended = true;
    // A last id below first means nothing was issued: first 8 with last 7 is complete at once,
    // while first 8 with last 10 waits for 3 outcomes.
    batch.last = lastCommandId;
}

void ApplyTracker::noteStored()
{
    if (m_depth > 0)
        m_batches.last().take(Result::Stored);
}

void ApplyTracker::noteNotWritten()
{
    if (m_depth > 0)
        m_batches.last().take(Result::Failed);
}

void ApplyTracker::noteFinished(quint64 id, CommandResult result)
{
    for (Batch &batch : m_batches) {
        if (id < batch.first || id > batch.last)
            continue;
        ++batch.finished;
        if (result == CommandResult::Failed)
            batch.take(Result::Failed);
        else if (result == CommandResult::Busy)
            batch.take(Result::Busy);
        // Done, or replaced by a later upload of the same block, which reports in its turn.
        return;
    }
}

QList<ApplyTracker::Outcome> ApplyTracker::takeCompleted()
{
    QList<Outcome> done;
    for (auto it = m_batches.begin(); it != m_batches.end();) {
        if (it->complete()) {
            done.append({ it->ticket, it->worst });
            it = m_batches.erase(it);
        } else {
            ++it;
        }
    }
    return done;
}

QString ApplyTracker::resultName(Result result)
{
    switch (result) {
    case Result::Stored:
        return QStringLiteral("stored");
    case Result::Busy:
        return QStringLiteral("busy");
    case Result::Failed:
        return QStringLiteral("failed");
    case Result::Applied:
        break;
    }
    return QStringLiteral("applied");
}
