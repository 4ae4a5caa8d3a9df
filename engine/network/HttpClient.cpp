/*
 * Requests go from the main thread to one worker thread and come back as deliveries that run
 * through a dispatcher. Sending copies what the transfer needs into a job, keeps the request
 * itself in a main-thread map under a serial number, and queues the job under a mutex. The worker
 * takes jobs from the front, runs the transport without holding the lock, then dispatches a
 * function carrying only the serial and the response. That function finds the request again by its
 * serial, so closing the client or emptying the map is enough to silence it.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "engine/base/InstanceSlot.h"
#include "engine/network/CurlTransfer.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/MainThreadQueue.h"
#include "engine/scheduler/Scheduler.h"

namespace ve {
namespace {

// Rounds to the nearest millisecond but gives at least 1, because libcurl reads a timeout of 0 as
// its default or as no limit. So 2.5 becomes 2500, and 0.0004 rounds to 0 and is raised to 1.
long toMilliseconds(float seconds) {
    return std::max(1L, std::lround(seconds * 1000.0f));
}

}  // namespace

struct HttpClient::Job {
    uint64_t serial = 0;
    HttpTransferRequest transfer;
    HttpTransferSettings settings;
    MainThreadDispatcher dispatcher;
    std::shared_ptr<HttpTransport> transport;
};

// What the worker and the queued deliveries share with the client.
struct HttpClient::Shared {
    HttpClient* client = nullptr;
    // Guards jobs and stopping, the plain fields that both threads touch.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    // Atomic because the transport reads it in the middle of a transfer, when the worker does not
    // hold the mutex.
    std::atomic<bool> abort{false};
    // Read and written on the main thread only. The requests stay here, not with the worker, so
    // that a request (and whatever its callback holds) is always released on the main thread.
    bool closed = false;
    uint64_t nextSerial = 0;
    // Keyed by serial, not by request, so one request sent twice has two entries and gets two
    // answers.
    std::map<uint64_t, std::shared_ptr<HttpRequest>> inFlight;
    HttpTransferSettings settings;
    MainThreadDispatcher dispatcher;
    std::shared_ptr<HttpTransport> transport;
};

HttpClient* HttpClient::getInstance() {
    return InstanceSlot<HttpClient>::getOrMake([] { return new HttpClient(); });
}

void HttpClient::resetInstance() {
    InstanceSlot<HttpClient>::reset();
}

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
    static std::once_flag curlStarted;
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared_->client = this;
}

HttpClient::~HttpClient() {
    shared_->closed = true;
    shared_->inFlight.clear();
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Set under the mutex so the worker cannot test its wait condition, miss the change and
        // then sleep through the notification, which would leave the join below waiting forever.
        shared_->stopping = true;
        shared_->jobs.clear();
    }
    // Without this the join could last as long as the running transfer's time-out.
    shared_->abort = true;
    shared_->wake.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HttpClient::setTimeoutForConnect(float seconds) {
    shared_->settings.connectTimeoutMs = toMilliseconds(seconds);
}

float HttpClient::getTimeoutForConnect() const {
    return static_cast<float>(shared_->settings.connectTimeoutMs) / 1000.0f;
}

void HttpClient::setTimeoutForRead(float seconds) {
    shared_->settings.readTimeoutMs = toMilliseconds(seconds);
}

float HttpClient::getTimeoutForRead() const {
    return static_cast<float>(shared_->settings.readTimeoutMs) / 1000.0f;
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    shared_->settings.maxResponseSize = bytes;
}

size_t HttpClient::getMaxResponseSize() const {
    return shared_->settings.maxResponseSize;
}

void HttpClient::setMainThreadDispatcher(MainThreadDispatcher dispatcher) {
    shared_->dispatcher = std::move(dispatcher);
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    shared_->transport = std::move(transport);
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) {
        return;
    }
    Job job;
    job.serial = shared_->nextSerial++;
    // These copies must be made before the request is moved into the map below. Later changes to
    // its URL or headers do not affect this transfer, but its callback is read only at delivery.
    job.transfer = HttpTransferRequest{request->getUrl(), request->getRequestType(),
                                       request->getRequestData(), request->getHeaders()};
    shared_->inFlight[job.serial] = std::move(request);
    job.settings = shared_->settings;
    job.dispatcher = shared_->dispatcher;
    job.transport = shared_->transport;
    if (!job.dispatcher) {
        // The queue, not the scheduler: the director may be reset while the transfer runs.
        std::shared_ptr<MainThreadQueue> queue =
            Director::getInstance()->getScheduler()->getMainThreadQueue();
        job.dispatcher = [queue](std::function<void()> function) {
            queue->post(std::move(function));
        };
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
    }
    shared_->wake.notify_one();
}

void HttpClient::startWorker() {
    if (worker_.joinable()) {
        return;
    }
    worker_ = std::thread([shared = shared_] {
        CurlTransfer curl;
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(shared->mutex);
                // The condition also covers a job queued before the worker first waits, and
                // spurious wake-ups.
                shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
                if (shared->stopping) {
                    return;
                }
                job = std::move(shared->jobs.front());
                shared->jobs.pop_front();
            }
            auto response = std::make_shared<HttpResponse>();
            HttpTransport& transport = job.transport ? *job.transport : curl;
            transport.perform(job.transfer, job.settings, shared->abort, *response);
            // Weak, so a delivery still waiting in a queue does not keep the shared state alive
            // after the client is gone.
            std::weak_ptr<Shared> owner = shared;
            job.dispatcher([owner, response, serial = job.serial] {
                const std::shared_ptr<Shared> alive = owner.lock();
                if (!alive || alive->closed) {
                    return;
                }
                const auto found = alive->inFlight.find(serial);
                if (found == alive->inFlight.end()) {
                    return;
                }
                // Taken out of the map before the callback runs, so the callback may send again or
                // reset the client without disturbing this entry.
                const std::shared_ptr<HttpRequest> request = std::move(found->second);
                alive->inFlight.erase(found);
                // A copy: the callback may detach itself (or drop the request) while it runs.
                const HttpRequest::ResponseCallback callback = request->getResponseCallback();
                response->setHttpRequest(request);
                if (callback) {
                    callback(alive->client, response.get());
                }
                // The worker may hold this function a moment longer: the request must not be
                // released there.
                response->setHttpRequest(nullptr);
            });
        }
    });
}

}  // namespace ve
