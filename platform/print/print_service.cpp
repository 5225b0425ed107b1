#include "platform/print/print_service.h"

#include <cups/cups.h>

#include <memory>

namespace platform {

namespace {

constexpr int kConnectMillis = 5000;
constexpr double kReplySeconds = 15.0;
double g_reply_seconds = kReplySeconds;

// A print service that takes the connection but never answers: the library
// gives up at the time limit, and this says that is why.
struct ReplyWait {
    bool timed_out = false;
};
int give_up(http_t*, void* wait) {
    static_cast<ReplyWait*>(wait)->timed_out = true;
    return 0;
}

struct CloseHttp {
    void operator()(http_t* h) const { httpClose(h); }
};

std::string last_reason(const char* fallback) {
    const char* r = cupsLastErrorString();
    return r && *r && cupsLastError() != IPP_STATUS_OK ? r : fallback;
}

} // namespace

bool submit_print_job(const std::string& printer, std::string_view data, bool pdf,
                      std::string& reason, std::string* printed_on) {
    cupsSetServer(nullptr); // the print service's settings as they are now, not as first read
    std::unique_ptr<http_t, CloseHttp> http(httpConnect2(cupsServer(), ippPort(), nullptr,
                                                         AF_UNSPEC, cupsEncryption(), 1,
                                                         kConnectMillis, nullptr));
    if (!http) {
        // The library's own reason here is a stale socket error; say where we looked.
        reason = std::string("Can't reach the print service (") + cupsServer() + ")";
        return false;
    }
    ReplyWait wait;
    httpSetTimeout(http.get(), g_reply_seconds, give_up, &wait);
    auto failed = [&](const char* fallback) {
        reason = wait.timed_out
                     ? std::string("The print service did not answer (") + cupsServer() + ")"
                     : last_reason(fallback);
        return false;
    };

    // Every request goes over this one connection and its time limit: the
    // library's own look-ups of destinations (cupsGetNamedDest, cupsCreateJob)
    // open connections of their own that wait a minute and more for a print
    // service that does not answer. The job is one Print-Job request.
    std::string queue = printer;
    if (queue.empty()) {
        const char* def = cupsGetDefault2(http.get());
        if (!def || !*def) return failed("No default printer");
        queue = def;
    }
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "qtx sheet");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW);
    const std::string resource = std::string("/printers/") + queue;
    const std::size_t length = ippLength(request) + data.size(); // the body: request and data
    bool sent = cupsSendRequest(http.get(), request, resource.c_str(), length) ==
                    HTTP_STATUS_CONTINUE &&
                cupsWriteRequestData(http.get(), data.data(), data.size()) == HTTP_STATUS_CONTINUE;
    if (sent) ippDelete(cupsGetResponse(http.get(), resource.c_str()));
    ippDelete(request);
    if (!sent || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return failed("The job was not accepted");
    if (printed_on) *printed_on = queue;
    return true;
}

void set_print_service_wait_for_test(double reply_seconds) {
    g_reply_seconds = reply_seconds > 0 ? reply_seconds : kReplySeconds;
}

} // namespace platform
