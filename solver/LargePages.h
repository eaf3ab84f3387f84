#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Asks the system to back the whole 2 MiB pages within the `bytes` from `data` with pages
// of that size, where it has them (on Linux, transparent huge pages as madvise asks for
// them; nothing elsewhere), before their first touch: a chunk's text of some megabytes
// then costs a few page faults instead of one every 4 KiB, and its moves fewer misses of
// the page tables. A hint: where the system declines, nothing changes. One file for each
// system (LargePagesLinux.cpp, LargePagesWindows.cpp).
void AskForLargePages(void* data, std::size_t bytes);

// The size of a large page, where the system has them.
inline constexpr std::size_t LargePage = std::size_t{2} << 20;

// Room for some bytes, untouched, from a large page's boundary on and asked for in large
// pages: all of it can be had in them, however it is cut up.
class LargeRoom
{
public:
    explicit LargeRoom(std::size_t bytes)
        : data_(static_cast<char*>(::operator new (bytes, std::align_val_t{LargePage})))
    {
        AskForLargePages(data_.get(), bytes);
    }

    char* data() const { return data_.get(); }

private:
    struct Free
    {
        void operator()(char* data) const { ::operator delete (data, std::align_val_t{LargePage}); }
    };
    std::unique_ptr<char, Free> data_;
};
