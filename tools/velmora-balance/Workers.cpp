/*
 * Spreads numbered tasks over forked processes and gathers their texts. runInWorkers opens a pipe
 * and forks for each worker; the child enters runWorker, which writes every answer with its task
 * number and length. The parent then reads each pipe to its end, reaps the child and places the
 * answers with parseAnswers. The pipe is the only way back: a child works on a copy of the
 * parent's memory, so what it changes there is lost to the parent.
 */
#include "tools/velmora-balance/Workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace balance {

namespace {

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step <= 0) {
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return true;
}

// read returns 0 only once every write end of the pipe is closed, which is how a worker's end is
// noticed.
std::string readAll(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t step = ::read(fd, buffer, sizeof buffer);
        if (step <= 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(step));
    }
}

// A worker's answers: "<task> <length>\n<text>" each.
bool parseAnswers(const std::string& text, std::vector<std::string>& results,
                  std::vector<bool>& answered) {
    size_t position = 0;
    while (position < text.size()) {
        const size_t lineEnd = text.find('\n', position);
        size_t task = 0;
        size_t length = 0;
        // "3 5\nhello" has its line end at 3, so the text is the 5 characters from 4 and the next
        // answer starts at 9. The length lets a text hold line breaks, and shows a cut-off answer.
        if (lineEnd == std::string::npos ||
            std::sscanf(text.c_str() + position, "%zu %zu", &task, &length) != 2 ||
            task >= results.size() || lineEnd + 1 + length > text.size()) {
            return false;
        }
        results[task] = text.substr(lineEnd + 1, length);
        answered[task] = true;
        position = lineEnd + 1 + length;
    }
    return true;
}

[[noreturn]] void runWorker(int fd, size_t count, unsigned jobs, unsigned worker,
                            const std::function<TaskFunction()>& startWorker) {
    const TaskFunction run = startWorker();
    // With 10 tasks and 4 jobs, worker 1 runs 1, 5 and 9.
    for (size_t task = worker; task < count; task += jobs) {
        const std::string text = run(task);
        if (!writeAll(fd, std::to_string(task) + " " + std::to_string(text.size()) + "\n" + text)) {
            std::_Exit(3);
        }
    }
    ::close(fd);
    // _Exit skips the flushing and the exit handlers the child inherited, so buffered output is
    // flushed by hand.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

bool runInWorkers(size_t count, unsigned jobs, const std::function<TaskFunction()>& startWorker,
                  std::vector<std::string>& results) {
    results.assign(count, "");
    std::vector<bool> answered(count, false);
    jobs =
        std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(std::max<size_t>(count, 1))));
    // Text still buffered at the fork would be copied into each child and printed again when it
    // flushes.
    std::fflush(nullptr);
    std::vector<int> pipes;
    std::vector<pid_t> children;
    for (unsigned worker = 0; worker < jobs; ++worker) {
        int ends[2];
        if (::pipe(ends) != 0) {
            std::fprintf(stderr, "velmora-balance: cannot open a pipe to a worker\n");
            return false;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            std::fprintf(stderr, "velmora-balance: cannot start a worker process\n");
            return false;
        }
        if (child == 0) {
            ::close(ends[0]);
            for (int earlier : pipes) {
                ::close(earlier);
            }
            runWorker(ends[1], count, jobs, worker, startWorker);
        }
        ::close(ends[1]);
        // The parent's write end is closed before the next fork; a copy left open here or in a
        // later child would keep readAll from seeing the end.
        pipes.push_back(ends[0]);
        children.push_back(child);
    }
    // Each worker writes only to its own pipe, so reading them one after another never blocks
    // a worker for good.
    bool ok = true;
    for (unsigned worker = 0; worker < jobs; ++worker) {
        // Read before waitpid: a worker blocked on a full pipe would never exit.
        const std::string text = readAll(pipes[worker]);
        ::close(pipes[worker]);
        int status = 0;
        ::waitpid(children[worker], &status, 0);
        if (!parseAnswers(text, results, answered) || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "velmora-balance: worker %u failed (%s)\n", worker + 1,
                         WIFSIGNALED(status) ? "killed by a signal" : "exit status");
            ok = false;
        }
    }
    for (size_t task = 0; task < count && ok; ++task) {
        if (!answered[task]) {
            std::fprintf(stderr, "velmora-balance: task %zu got no answer\n", task);
            ok = false;
        }
    }
    return ok;
}

}  // namespace balance
