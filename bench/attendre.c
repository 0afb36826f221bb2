/* Runs a program with standard input from a file and standard output to /dev/null, RUNS
 * times; prints the best wall time in milliseconds and the largest peak resident size in KiB
 * of the child alone (wait4's rusage), so no interpreter's memory is counted.
 *   attendre RUNS INPUT PROGRAM */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: attendre RUNS INPUT PROGRAM\n");
        return 2;
    }
    const int runs = atoi(argv[1]);
    double best = -1;
    long peak = 0;
    int status_final = 0;
    for (int r = 0; r < runs; ++r) {
        struct timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open(argv[2], O_RDONLY);
            const int out = open("/dev/null", O_WRONLY);
            if (in < 0 || out < 0) _exit(127);
            dup2(in, 0);
            dup2(out, 1);
            execv(argv[3], argv + 3);
            _exit(127);
        }
        int status = 0;
        struct rusage ru;
        wait4(pid, &status, 0, &ru);
        clock_gettime(CLOCK_MONOTONIC, &t1);
        const double ms = (double)(t1.tv_sec - t0.tv_sec) * 1e3 + (double)(t1.tv_nsec - t0.tv_nsec) / 1e6;
        if (best < 0 || ms < best) best = ms;
        if (ru.ru_maxrss > peak) peak = ru.ru_maxrss;
        status_final = status;
    }
    printf("%.2f %ld %d\n", best, peak, WIFEXITED(status_final) ? WEXITSTATUS(status_final) : 128);
    return 0;
}
