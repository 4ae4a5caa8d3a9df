#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// Durable requests waiting for the backend's acknowledgement, kept in a file so that they survive
// a restart. Every change is written at once (atomically).
class DurableQueue {
public:
    struct Entry {
        std::string requestId;
        // As it is sent: without the account.
        std::string requestJson;
        // The account the request belongs to (kept as its "account" member); empty in queues
        // written before accounts were kept, and when no account was known.
        std::string account;
    };

    // Reads the file; a missing file is an empty queue, a corrupt one is logged and set aside.
    explicit DurableQueue(std::string filePath);

    // Gives the request a new durable id (unique across restarts) and stores it with its account.
    std::string add(const std::string& requestJsonWithoutId, const std::string& account);
    void remove(const std::string& requestId);
    bool contains(const std::string& requestId) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void load();
    void save() const;

    std::string filePath_;
    uint64_t nextNumber_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace backend
