/* Preloaded into the game by scripts/startup.sh to time a start from the
 * outside: prints when the window exists and when the first frame has been
 * handed to the screen, in seconds after the moment the script gives in
 * PLINK_PROBE_START (seconds since the epoch, read just before the game was
 * started), then ends the process at once. The game itself is unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct GLFWwindow GLFWwindow;
typedef struct GLFWmonitor GLFWmonitor;

static double secondsSinceStart(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* start = getenv("PLINK_PROBE_START");
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9 - (start ? atof(start) : 0.0);
}

GLFWwindow* glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                             GLFWwindow* share) {
  GLFWwindow* (*create)(int, int, const char*, GLFWmonitor*, GLFWwindow*) =
      (GLFWwindow * (*)(int, int, const char*, GLFWmonitor*, GLFWwindow*)) dlsym(RTLD_NEXT, "glfwCreateWindow");
  GLFWwindow* window = create(width, height, title, monitor, share);
  fprintf(stderr, "probe: window %.3f s\n", secondsSinceStart());
  return window;
}

void glfwSwapBuffers(GLFWwindow* window) {
  void (*swap)(GLFWwindow*) = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
  swap(window);
  fprintf(stderr, "probe: first frame %.3f s\n", secondsSinceStart());
  fflush(stderr);
  _exit(0);
}
