#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// What one walk appends to a work list shared by every walk of its kind: walks that start inside
// it append on top, so one kept list serves them all and allocates nothing once it has grown. The
// walk's entries go again when it ends, however it ends. Index the list from begin(): a nested
// walk may grow it and move it.
template <class T>
class ListTail {
public:
    explicit ListTail(std::vector<T>& list) : list_(list), begin_(list.size()) {}
    ~ListTail() { list_.resize(begin_); }
    ListTail(const ListTail&) = delete;
    ListTail& operator=(const ListTail&) = delete;

    size_t begin() const { return begin_; }

private:
    std::vector<T>& list_;
    size_t begin_;
};

}  // namespace engine
