#pragma once

namespace ve {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// release() of the last reference deletes it. autorelease() hands that reference to the
// autorelease pool, which releases it when it is drained (once per frame, after drawing).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

}  // namespace ve
