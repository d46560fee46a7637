// SPDX-License-Identifier: GPL-3.0-or-later
#include "stillscreen.h"

#include <QDeadlineTimer>
#include <QThread>

// Compares a picture with the one taken before it, so two matches in a row mean three equal
// pictures; a null picture, as from a failed grab, restarts the count.
bool waitForStillPictures(const std::function<QImage()> &grab, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QImage previous = grab();
    int equal = 0;
    while (!deadline.hasExpired()) {
        QThread::msleep(200);
        const QImage current = grab();
        equal = !current.isNull() && current == previous ? equal + 1 : 0;
        if (equal == 2)
            return true;
        previous = current;
    }
    return false;
}
