/*
 * Implements the HTTP transport with one libcurl easy handle kept in Handle. Before each request,
 * Prepare resets the handle and applies the options every request shares. Head then asks for
 * headers only and reads Content-Length. Get streams the body through WriteBody into the sink,
 * with a byte cap and progress reports. OnTick relays ticks and watches the cancel flag. A failure
 * becomes one text, with cancellation, an oversized body and a refusing sink told apart from
 * libcurl's own errors.
 */
#include "workbench/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include "workbench/net/curl_tls.h"

namespace wb::net {
namespace {

struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One GET's body on its way to the sink.
struct Download {
  CURL* curl = nullptr;
  const wb::BodySink* sink = nullptr;
  const wb::TransferProgress* progress = nullptr;
  std::int64_t maxBytes = 0;
  std::int64_t bytes = 0;
  bool begun = false;
  bool tooLong = false;
  bool refused = false;

  // Runs once per download and reports the announced length, or -1 when it is unknown.
  void Begin() {
    if (begun) return;
    begun = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    if (progress->begin) progress->begin(static_cast<std::int64_t>(length));
  }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const std::size_t n = size * count;
  download->Begin();
  // The cap is checked before the chunk reaches the sink, so the sink never gets more than
  // maxBytes. With a cap of 100, 90 bytes stored and a chunk of 20, 110 > 100 stops the transfer
  // with 90 kept. A maxBytes of 0 or less means no cap.
  if (download->maxBytes > 0 && download->bytes + static_cast<std::int64_t>(n) > download->maxBytes) {
    download->tooLong = true;
    // For an empty chunk, 0 would equal n, so 1 is returned instead.
    return n == 0 ? 1 : 0;  // any other count than n stops the transfer
  }
  if (!(*download->sink)(std::string_view(data, n))) {
    download->refused = true;
    return n == 0 ? 1 : 0;
  }
  // Counts only the bytes the sink accepted, and these are what progress reports.
  download->bytes += static_cast<std::int64_t>(n);
  if (download->progress->work) download->progress->work(download->bytes);
  return n;
}

// What libcurl's progress callback of one request looks at.
struct Ticking {
  const wb::TransferProgress* progress = nullptr;  // null: no ticks wanted
  const std::atomic<bool>* cancel = nullptr;       // null: never given up
  bool cancelled = false;
};

// Called now and then while a request runs, also while it waits for a byte; a
// non-zero answer ends the request (CURLE_ABORTED_BY_CALLBACK).
int OnTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* ticking = static_cast<Ticking*>(user);
  // Cancellation is checked before the tick, so a cancelled request gets no further tick.
  if (ticking->cancel != nullptr && ticking->cancel->load()) {
    ticking->cancelled = true;
    return 1;
  }
  if (ticking->progress != nullptr && ticking->progress->tick) ticking->progress->tick();
  return 0;
}

constexpr const char* kCancelled = "the transfer was cancelled";

}  // namespace

struct HttpClient::Handle {
  CURL* curl = nullptr;
  std::string caFile;
  std::unique_ptr<curl_slist, ListDeleter> headers;
  char errorText[CURL_ERROR_SIZE] = {};
  ~Handle() {
    if (curl != nullptr) curl_easy_cleanup(curl);
  }

  // Sets what every request of the client shares; CURLE_OK when all were taken.
  CURLcode Prepare(const std::string& url, const HttpOptions& options, const wb::TransferLimits& limits,
                   Ticking& ticking) {
    // The reset also clears the callbacks and data pointers of the previous request, which is why
    // every option is set again here.
    curl_easy_reset(curl);  // keeps the connection and the cookies
    errorText[0] = '\0';
    CURLcode set = CURLE_OK;
    const auto option = [&](CURLoption o, auto value) {
      if (set == CURLE_OK) set = curl_easy_setopt(curl, o, value);
    };
    // The idle timeout in milliseconds is rounded up to whole seconds, at least 1: 1500 ms gives 2
    // s and 0 gives 1 s. Below 1 byte per second for that long, the transfer is aborted.
    const long idleSeconds = std::max(1L, static_cast<long>((limits.idleTimeout.count() + 999) / 1000));
    option(CURLOPT_ERRORBUFFER, errorText);
    option(CURLOPT_URL, url.c_str());
    // Both the request and any redirect may use only https.
    option(CURLOPT_PROTOCOLS_STR, "https");
    option(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    option(CURLOPT_FOLLOWLOCATION, 1L);
    option(CURLOPT_MAXREDIRS, 5L);
    // The proxy given for every host, or none; the environment has no say either way.
    option(CURLOPT_PROXY, options.proxy.c_str());
    if (!options.proxy.empty()) {
      option(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
      // An empty no-proxy list lets no host bypass the proxy.
      option(CURLOPT_NOPROXY, "");
    }
    // Keeps libcurl from using signals for its timeouts.
    option(CURLOPT_NOSIGNAL, 1L);
    option(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    option(CURLOPT_LOW_SPEED_LIMIT, 1L);
    option(CURLOPT_LOW_SPEED_TIME, idleSeconds);
    // A total timeout of 0 or less sets no overall limit.
    if (limits.totalTimeout.count() > 0) option(CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    // caFile lives in the Handle, so it outlives the transfer, as ApplyTlsPolicy requires.
    if (set == CURLE_OK) set = ApplyTlsPolicy(curl, caFile);
    // An HTTP status of 400 or more becomes a libcurl error instead of a body.
    option(CURLOPT_FAILONERROR, 1L);
    // An empty cookie file turns on the cookie engine without reading a file, so cookies carry
    // over between requests on this handle.
    option(CURLOPT_COOKIEFILE, "");
    if (!options.userAgent.empty()) option(CURLOPT_USERAGENT, options.userAgent.c_str());
    option(CURLOPT_HTTPHEADER, headers.get());
    ticking.cancel = limits.cancel;
    // The transfer-info callback is called only while progress meters are on.
    option(CURLOPT_NOPROGRESS, 0L);
    option(CURLOPT_XFERINFOFUNCTION, &OnTick);
    option(CURLOPT_XFERINFODATA, &ticking);
    return set;
  }

  std::string ErrorOf(CURLcode code) const {
    std::string error = curl_easy_strerror(code);
    // The detail buffer is cleared in Prepare, so no text from an earlier request is appended.
    if (errorText[0] != '\0') error += std::string(": ") + errorText;
    return error;
  }
};

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)), handle_(std::make_unique<Handle>()) {
  InitialiseCurlOnce();
  // curl_easy_init can return null. Head and Get check for that, and for a failed header list,
  // before using the handle.
  handle_->curl = curl_easy_init();
  handle_->caFile = options_.extraCaFile.string();
  const std::string accept = "Accept: " + (options_.accept.empty() ? std::string("*/*") : options_.accept);
  handle_->headers.reset(curl_slist_append(nullptr, accept.c_str()));
}

HttpClient::~HttpClient() = default;

wb::HeadResult HttpClient::Head(const std::string& url, const wb::TransferLimits& limits) {
  wb::HeadResult result;
  if (handle_->curl == nullptr || !handle_->headers) {
    result.error = "HTTP müştərisi qurula bilmədi";
    return result;
  }
  Ticking ticking;
  CURLcode code = handle_->Prepare(url, options_, limits, ticking);
  // NOBODY turns the request into a HEAD.
  if (code == CURLE_OK) code = curl_easy_setopt(handle_->curl, CURLOPT_NOBODY, 1L);
  if (code == CURLE_OK) code = curl_easy_perform(handle_->curl);
  if (code != CURLE_OK) {
    result.cancelled = ticking.cancelled;
    // A timeout is reported only when the request was not cancelled.
    result.timedOut = !ticking.cancelled && code == CURLE_OPERATION_TIMEDOUT;
    result.error = ticking.cancelled ? kCancelled : handle_->ErrorOf(code);
    return result;
  }
  curl_off_t length = -1;
  if (curl_easy_getinfo(handle_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
  result.ok = true;
  result.contentLength = length;
  return result;
}

wb::GetResult HttpClient::Get(const std::string& url, const wb::BodySink& sink, const wb::TransferProgress& progress,
                              const wb::TransferLimits& limits) {
  wb::GetResult result;
  if (handle_->curl == nullptr || !handle_->headers) {
    result.error = "HTTP müştərisi qurula bilmədi";
    return result;
  }
  Download download;
  download.curl = handle_->curl;
  download.sink = &sink;
  download.progress = &progress;
  download.maxBytes = limits.maxBytes;

  Ticking ticking;
  ticking.progress = &progress;
  CURLcode code = handle_->Prepare(url, options_, limits, ticking);
  const auto option = [&](CURLoption o, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(handle_->curl, o, value);
  };
  option(CURLOPT_HTTPGET, 1L);
  option(CURLOPT_WRITEFUNCTION, &WriteBody);
  option(CURLOPT_WRITEDATA, &download);
  // With the cap given to libcurl too, a larger announced length fails early with
  // CURLE_FILESIZE_EXCEEDED; WriteBody's check covers bodies without a length.
  if (limits.maxBytes > 0) option(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  if (code == CURLE_OK) code = curl_easy_perform(handle_->curl);

  // The byte count is reported even when the transfer fails.
  result.bytes = download.bytes;
  if (code != CURLE_OK) {
    result.cancelled = ticking.cancelled;
    // Cancellation wins over the size cap, the size cap over a refusing sink, and any of these
    // over libcurl's text.
    if (ticking.cancelled)
      result.error = kCancelled;
    else if (download.tooLong || code == CURLE_FILESIZE_EXCEEDED)
      result.error = "cavab " + std::to_string(limits.maxBytes) + " baytdan uzundur";
    else if (download.refused)
      result.error = "cavabın məzmunu saxlanıla bilmədi";
    else
      result.error = handle_->ErrorOf(code);
    return result;
  }
  // Begin does nothing here when WriteBody already called it.
  download.Begin();  // an empty body still begins and ends
  result.ok = true;
  return result;
}

}  // namespace wb::net
