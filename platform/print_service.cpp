/*
 * Sends one document to a CUPS queue: connect, look up the destination, create a job, start the
 * document, write the data, finish. Each step needs the one before it, and a failure returns false
 * with a reason; once a job exists, failure also cancels it. The connection and the destination
 * are released by their unique_ptr owners on every return.
 */
#include "platform/print_service.h"

#include <cups/cups.h>

#include <memory>

namespace platform {

namespace {

constexpr int kConnectMillis = 5000;
constexpr double kReplySeconds = 15.0;

struct CloseHttp {
    void operator()(http_t* h) const { httpClose(h); }
};
struct FreeDest {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};

std::string last_reason(const char* fallback) {
    const char* r = cupsLastErrorString();
    // The library's text is used only when it is non-empty and the last status isn't plain OK, so
    // a success message never becomes the reason for a failure.
    return r && *r && cupsLastError() != IPP_STATUS_OK ? r : fallback;
}

} // namespace

bool submit_print_job(const std::string& printer, std::string_view data, bool pdf,
                      std::string& reason) {
    cupsSetServer(nullptr); // the print service's settings as they are now, not as first read
    std::unique_ptr<http_t, CloseHttp> http(httpConnect2(cupsServer(), ippPort(), nullptr,
                                                         AF_UNSPEC, cupsEncryption(), 1,
                                                         kConnectMillis, nullptr));
    if (!http) {
        // The library's own reason here is a stale socket error; say where we looked.
        reason = std::string("Can't reach the print service (") + cupsServer() + ")";
        return false;
    }
    httpSetTimeout(http.get(), kReplySeconds, nullptr, nullptr);

    std::unique_ptr<cups_dest_t, FreeDest> dest(
        cupsGetNamedDest(http.get(), printer.empty() ? nullptr : printer.c_str(), nullptr));
    if (!dest) {
        reason = last_reason(printer.empty() ? "No default printer" : "No such printer");
        return false;
    }
    const char* format = pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
    int job = cupsCreateJob(http.get(), dest->name, "qtx sheet", 0, nullptr);
    if (job == 0) {
        reason = last_reason("The job was not accepted");
        return false;
    }
    bool sent = cupsStartDocument(http.get(), dest->name, job, "templst.lst", format, 1) ==
                    HTTP_STATUS_CONTINUE &&
                cupsWriteRequestData(http.get(), data.data(), data.size()) ==
                    HTTP_STATUS_CONTINUE;
    // Called even when the write failed. Statuses up to IPP_STATUS_OK_EVENTS_COMPLETE are
    // successes, including a job accepted with some attributes ignored.
    ipp_status_t finished = cupsFinishDocument(http.get(), dest->name);
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // Taken before the cancel, whose own request would replace the library's last error.
        reason = last_reason("The job was not accepted");
        cupsCancelJob2(http.get(), dest->name, job, 0);
        return false;
    }
    return true;
}

} // namespace platform
