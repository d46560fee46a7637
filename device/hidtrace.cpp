// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidtrace.h"
#include "devicelog.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QString>
#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The table is plain function pointers, so the wrapped table and the file live here.
struct TraceState {
    HidApi inner {};
    QFile file;
    QMutex mutex;
    QHash<const hid_device *, QByteArray> paths; // of the open handles, for the lines
};

TraceState &state()
{
    static TraceState *s = new TraceState; // outlives every handle; never destroyed
    return *s;
}

QByteArray hex(const unsigned char *data, int length)
{
    if (!data || length <= 0)
        return QByteArray("-");
    return QByteArray(reinterpret_cast<const char *>(data), length).toHex();
}

QByteArray pathOf(const hid_device *dev)
{
    // Called with the mutex held.
    return state().paths.value(dev, QByteArray("?"));
}

void writeLine(const QByteArray &line)
{
    TraceState &s = state();
    s.file.write(line + '\n');
    s.file.flush();
}

void traceCall(const char *function, const hid_device *dev, const QByteArray &bytes, int result)
{
    QMutexLocker lock(&state().mutex);
    writeLine(QByteArray(function) + ' ' + pathOf(dev) + ' ' + bytes + " -> " + QByteArray::number(result));
}

hid_device_info *traceEnumerate(unsigned short vendorId, unsigned short productId)
{
    hid_device_info *devs = state().inner.enumerate(vendorId, productId);
    QByteArray line = "enumerate " + QByteArray::number(vendorId, 16).rightJustified(4, '0') + ':'
        + QByteArray::number(productId, 16).rightJustified(4, '0');
    int count = 0;
    QByteArray entries;
    for (const hid_device_info *it = devs; it; it = it->next, ++count) {
        entries += ' ' + QByteArray(it->path ? it->path : "") + '@'
            + QByteArray::number(it->usage_page, 16).rightJustified(4, '0') + '/'
            + QByteArray::number(it->usage, 16).rightJustified(4, '0');
    }
    QMutexLocker lock(&state().mutex);
    writeLine(line + entries + " -> " + QByteArray::number(count));
    return devs;
}

void traceFreeEnumeration(hid_device_info *devs)
{
    state().inner.free_enumeration(devs);
}

hid_device *traceOpenPath(const char *path)
{
    hid_device *dev = state().inner.open_path(path);
    QMutexLocker lock(&state().mutex);
    if (dev)
        state().paths.insert(dev, QByteArray(path));
    writeLine("open_path " + QByteArray(path ? path : "") + " - -> " + (dev ? "ok" : "failed"));
    return dev;
}

int traceSetNonblocking(hid_device *dev, int nonblock)
{
    const int result = state().inner.set_nonblocking(dev, nonblock);
    traceCall("set_nonblocking", dev, QByteArray::number(nonblock), result);
    return result;
}

int traceSendFeatureReport(hid_device *dev, const unsigned char *data, size_t length)
{
    const int result = state().inner.send_feature_report(dev, data, length);
    traceCall("send_feature_report", dev, hex(data, int(length)), result);
    return result;
}

int traceGetFeatureReport(hid_device *dev, unsigned char *data, size_t length)
{
    const int result = state().inner.get_feature_report(dev, data, length);
    traceCall("get_feature_report", dev, hex(data, std::min(result, int(length))), result);
    return result;
}

int traceWrite(hid_device *dev, const unsigned char *data, size_t length)
{
    const int result = state().inner.write(dev, data, length);
    traceCall("write", dev, hex(data, int(length)), result);
    return result;
}

int traceRead(hid_device *dev, unsigned char *data, size_t length)
{
    const int result = state().inner.read(dev, data, length);
    traceCall("read", dev, hex(data, std::min(result, int(length))), result);
    return result;
}

int traceReadTimeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    const int result = state().inner.read_timeout(dev, data, length, milliseconds);
    traceCall("read_timeout", dev, hex(data, std::min(result, int(length))), result);
    return result;
}

void traceClose(hid_device *dev)
{
    {
        QMutexLocker lock(&state().mutex);
        writeLine("close " + pathOf(dev) + " - -> 0");
        state().paths.remove(dev);
    }
    state().inner.close(dev);
}

const HidApi tracingTable { traceEnumerate, traceFreeEnumeration, traceOpenPath, traceSetNonblocking,
    traceSendFeatureReport, traceGetFeatureReport, traceWrite, traceRead, traceReadTimeout, traceClose };

} // namespace

HidApi tracingHidApi(const HidApi &inner, const QString &traceFile)
{
    TraceState &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.file.isOpen())
        s.file.close();
    s.file.setFileName(traceFile);
    // The trace holds every report, key presses and macros among them: its owner's only.
    if (!s.file.open(
            QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qCWarning(deviceLog, "Cannot open the HID trace file %s: %s", qPrintable(traceFile),
            qPrintable(s.file.errorString()));
        return inner;
    }
    struct stat st { };
    if (::fstat(s.file.handle(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::fchmod(s.file.handle(), S_IRUSR | S_IWUSR);
    // Wrapping the tracing table again would make it call itself.
    if (inner.enumerate != traceEnumerate)
        s.inner = inner;
    return tracingTable;
}
