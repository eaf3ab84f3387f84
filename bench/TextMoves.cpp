// What holding the texts of chunks costs the threads, alone: each of THREADS threads moves
// its share of BYTES, a line of LINE bytes at a time, from a room of its own that stays in
// the processor's cache into chunks of CHUNK bytes, all the threads' chunks together within
// HELD bytes, as the walk moves each line it makes into the chunk that waits for its turn to
// be written (SharedWalk.cpp). Prints the seconds it took, the least that holding a course's
// text can cost N threads with nothing else using the memory meanwhile, twice: moved as the
// walk moves them (MoveOut, around the caches), then with std::memcpy, whose stores first
// read each cache line of the chunk from memory. The moves go at the memory's pace, whatever the
// arithmetic, so that the faster the arithmetic, the more of the threads' time they take.
//   text_moves_bench BYTES THREADS [LINE [CHUNK [HELD]]]
#include "MoveOut.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The default sizes, as the walk has them at 100,000 holes, par 400,000: lines of about
// 37 KB, chunks of about 8 MiB, 64 MiB held.
constexpr std::size_t LineBytes = 37'000;
constexpr std::size_t ChunkBytes = std::size_t{8} << 20;
constexpr std::size_t HeldBytes = std::size_t{64} << 20;

std::size_t Size(const char* text)
{
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *text != '\0' && *end == '\0' && text[0] != '-' ? static_cast<std::size_t>(value) : 0;
}

// A thread's room and chunks, their pages touched before the clock starts: the walk reuses
// its chunks' rooms.
struct Rooms
{
    std::vector<char> room;
    std::vector<std::vector<char>> texts;
};

using Mover = void (*)(char* to, const char* from, std::size_t bytes);

void MoveWithMemcpy(char* to, const char* from, std::size_t bytes)
{
    std::memcpy(to, from, bytes);
}

void Move(Mover move, std::size_t bytes, Rooms& rooms)
{
    const std::size_t line = rooms.room.size();
    const std::size_t chunk = rooms.texts[0].size();
    const std::size_t chunks = rooms.texts.size();
    std::size_t at = 0;
    std::size_t text = 0;
    for (std::size_t done = 0; done < bytes; done += line) {
        if (at + line > chunk) {
            at = 0;
            text = (text + 1) % chunks;
        }
        move(rooms.texts[text].data() + at, rooms.room.data(), line);
        at += line;
    }
    // Read back one byte of each chunk, so that no compiler can leave out the moves.
    for (const std::vector<char>& kept : rooms.texts) {
        if (kept[0] != '7' && kept[0] != '\0')
            std::abort();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 6) {
        std::fprintf(stderr, "usage: text_moves_bench BYTES THREADS [LINE [CHUNK [HELD]]]\n");
        return 2;
    }
    const std::size_t bytes = Size(argv[1]);
    const std::size_t threads = Size(argv[2]);
    const std::size_t line = argc > 3 ? Size(argv[3]) : LineBytes;
    const std::size_t chunk = argc > 4 ? Size(argv[4]) : ChunkBytes;
    const std::size_t held = argc > 5 ? Size(argv[5]) : HeldBytes;
    if (bytes == 0 || threads == 0 || threads > 1024 || line == 0 || chunk < line || held < chunk) {
        std::fprintf(stderr,
                     "text_moves_bench: BYTES, THREADS (up to 1024), LINE, CHUNK and HELD are whole"
                     " numbers from 1, LINE <= CHUNK <= HELD\n");
        return 2;
    }
    const std::size_t chunks = std::max<std::size_t>(held / chunk / threads, 2);
    std::vector<Rooms> rooms(threads, Rooms{std::vector<char>(line, '7'),
                                            std::vector<std::vector<char>>(chunks, std::vector<char>(chunk, '\0'))});
    for (const auto& [name, move] :
         {std::pair{"MoveOut", Mover{MoveOut}}, std::pair{"memcpy", Mover{MoveWithMemcpy}}}) {
        std::vector<std::thread> movers;
        const auto start = std::chrono::steady_clock::now();
        for (Rooms& own : rooms)
            movers.emplace_back(Move, move, bytes / threads, std::ref(own));
        for (std::thread& mover : movers)
            mover.join();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%s %.4f s\n", name, took.count());
    }
    return 0;
}
