/* Runs a program once with standard input from a file and standard output to /dev/null, and
 * prints what the child alone cost (wait4's rusage, so no interpreter's memory or time is
 * counted):
 *     WALL_MS CPU_MS PEAK_KIB STATUS
 * WALL_MS from fork to wait; CPU_MS the user and system time of all the child's threads;
 * PEAK_KIB its peak resident size; STATUS its exit status, 128 + the signal that ended it, or
 * 124 when it ran past the timeout (it is then killed). The child inherits the caller's CPU
 * affinity, so `taskset -c K attendre ...` pins the measured program to core K.
 *   attendre [-t SECONDS] INPUT PROGRAM [ARGUMENTS...] */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t enfant = 0;
static volatile sig_atomic_t depasse = 0;

static void sur_alarme(int sig) {
    (void)sig;
    depasse = 1;
    if (enfant > 0) kill(enfant, SIGKILL);
}

static double ms_entre(const struct timespec* a, const struct timespec* b) {
    return (double)(b->tv_sec - a->tv_sec) * 1e3 + (double)(b->tv_nsec - a->tv_nsec) / 1e6;
}

static double ms_de(const struct timeval* t) { return (double)t->tv_sec * 1e3 + (double)t->tv_usec / 1e3; }

int main(int argc, char** argv) {
    double limite = 0;
    int a = 1;
    if (a + 1 < argc && strcmp(argv[a], "-t") == 0) {
        limite = atof(argv[a + 1]);
        a += 2;
    }
    if (argc - a < 2) {
        fprintf(stderr, "usage: attendre [-t SECONDS] INPUT PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char* entree = argv[a];
    char** commande = argv + a + 1;

    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = sur_alarme;
    sigaction(SIGALRM, &sa, NULL);

    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    enfant = fork();
    if (enfant < 0) {
        perror("attendre: fork");
        return 2;
    }
    if (enfant == 0) {
        const int in = open(entree, O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        execv(commande[0], commande);
        _exit(127);
    }
    if (limite > 0) {
        struct itimerval it;
        memset(&it, 0, sizeof it);
        it.it_value.tv_sec = (time_t)limite;
        it.it_value.tv_usec = (suseconds_t)((limite - (double)(time_t)limite) * 1e6);
        setitimer(ITIMER_REAL, &it, NULL);
    }
    int status = 0;
    struct rusage ru;
    while (wait4(enfant, &status, 0, &ru) < 0) {
        /* interrupted by the alarm: the child has been killed, wait for it again */
    }
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const int code = depasse ? 124 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf("%.3f %.3f %ld %d\n", ms_entre(&t0, &t1), ms_de(&ru.ru_utime) + ms_de(&ru.ru_stime), ru.ru_maxrss,
           code);
    return 0;
}
