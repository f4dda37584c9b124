// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// mapwait COMMAND...: starts the command and prints the seconds until it
// maps its first window larger than 100 x 100 pixels (its main window) on
// $DISPLAY, then ends it. Exit status 1 when it ends or 20 s pass first.

#include <X11/Xlib.h>

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            XWindowAttributes a;
            if (XGetWindowAttributes(display, event.xmap.window, &a) && a.width > 100 && a.height > 100) {
                printf("%.4f\n", now() - start);
                kill(child, SIGTERM);
                waitpid(child, NULL, 0);
                return 0;
            }
        }
        if (waitpid(child, NULL, WNOHANG) == child || now() - start > 20)
            break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        struct timeval wait = {0, 2000};
        select(fd + 1, &set, NULL, NULL, &wait);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    return 1;
}
