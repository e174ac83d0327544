/* A small C host that measures what loading the library costs a process:
     resident memory before and after dlopen, after InitialDll, after a burst of calls and after touching
     every table entry (split into file-backed and anonymous pages: the tables must stay mapped from the
     file, never copied); heap in use around InitialDll and the calls (only the instance may be allocated);
     the mapping that holds the general table (read-only, file-backed, no private copy);
     the time of dlopen + InitialDll in a fresh process, against an empty shared object with the same
     dependencies (what the loader costs anyway).
   Usage: memory_host <vuvO1233di.so> <baseline.so> [loads]
   Output: "key: value" lines. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

typedef void (*lifecycle_fn)(void);
typedef double (*scalar_fn)(double*, double*);

struct table {
    const char* name;
    const char* symbol;
    size_t bytes;
};

static const struct table tables[] = {
    {"GEN", "_ZN21RefrigerantProperties7R1233zd3GENE", 16516872},
    {"SAT", "_ZN21RefrigerantProperties7R1233zd3SATE", 3735036},
    {"CON", "_ZN21RefrigerantProperties7R1233zd3CONE", 878832},
    {"ERR", "_ZN21RefrigerantProperties7R1233zd3ERRE", 12924},
};

struct resident {
    long rss, anon, file; /* kB */
};

static struct resident resident_now(void) {
    struct resident r = {-1, -1, -1};
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    if (!f)
        return r;
    while (fgets(line, sizeof line, f)) {
        sscanf(line, "VmRSS: %ld", &r.rss);
        sscanf(line, "RssAnon: %ld", &r.anon);
        sscanf(line, "RssFile: %ld", &r.file);
    }
    fclose(f);
    return r;
}

static void print_resident(const char* when, struct resident r) {
    printf("rss_%s_kB: %ld\nrss_anon_%s_kB: %ld\nrss_file_%s_kB: %ld\n", when, r.rss, when, r.anon, when, r.file);
}

static size_t heap_in_use(void) { return mallinfo2().uordblks; }

static double seconds_now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + 1e-9 * t.tv_nsec;
}

static void* resolve(void* lib, const char* name) {
    void* s = dlsym(lib, name);
    if (!s) {
        fprintf(stderr, "memory_host: %s not exported\n", name);
        exit(1);
    }
    return s;
}

/* POSIX guarantees that a dlsym result converts to a function pointer; memcpy keeps ISO C quiet. */
static lifecycle_fn resolve_lifecycle(void* lib, const char* name) {
    void* s = resolve(lib, name);
    lifecycle_fn f;
    memcpy(&f, &s, sizeof f);
    return f;
}

static scalar_fn resolve_scalar(void* lib, const char* name) {
    void* s = resolve(lib, name);
    scalar_fn f;
    memcpy(&f, &s, sizeof f);
    return f;
}

/* The smaps entry of the mapping that holds addr: its permissions, file and page counts. */
static void print_mapping_of(const void* addr) {
    FILE* f = fopen("/proc/self/smaps", "r");
    char line[512];
    int inside = 0;
    uintptr_t a = (uintptr_t)addr;
    if (!f)
        return;
    while (fgets(line, sizeof line, f)) {
        unsigned long lo, hi;
        char perms[8];
        if (sscanf(line, "%lx-%lx %7s", &lo, &hi, perms) == 3) {
            inside = lo <= a && a < hi;
            if (inside) {
                const char* path = strrchr(line, ' ');
                printf("gen_mapping_perms: %s\ngen_mapping_kB: %lu\ngen_mapping_file: %s", perms, (hi - lo) / 1024,
                       path ? path + 1 : "?\n");
            }
            continue;
        }
        if (inside) {
            long kb;
            if (sscanf(line, "Rss: %ld", &kb) == 1)
                printf("gen_mapping_rss_kB: %ld\n", kb);
            else if (sscanf(line, "Anonymous: %ld", &kb) == 1)
                printf("gen_mapping_anonymous_kB: %ld\n", kb);
            else if (sscanf(line, "Private_Clean: %ld", &kb) == 1)
                printf("gen_mapping_private_clean_kB: %ld\n", kb);
            else if (sscanf(line, "Private_Dirty: %ld", &kb) == 1)
                printf("gen_mapping_private_dirty_kB: %ld\n", kb);
        }
    }
    fclose(f);
}

static int memory_report(const char* path) {
    const struct resident before = resident_now();
    const size_t heap_before = heap_in_use();
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "memory_host: %s\n", dlerror());
        return 1;
    }
    const struct resident opened = resident_now();
    const size_t heap_opened = heap_in_use();
    resolve_lifecycle(lib, "InitialDll")();
    const struct resident initialised = resident_now();
    const size_t heap_initialised = heap_in_use();

    /* A burst of calls of the kinds a host makes; none may allocate. */
    scalar_fn T_px = resolve_scalar(lib, "T_px"), T_ph = resolve_scalar(lib, "T_ph");
    scalar_fn p_Tx = resolve_scalar(lib, "p_Tx");
    double sink = 0.0;
    for (int i = 0; i < 100000; ++i) {
        double p = 5000.0 + 19.9 * i, x = -1.5 + 3.0e-5 * i, h = 150000.0 + 2.0 * i, T = 250.0 + 0.001 * i;
        sink += T_px(&p, &x) + T_ph(&p, &h);
        if (i % 100 == 0)
            sink += p_Tx(&T, &x);
    }
    const struct resident called = resident_now();
    const size_t heap_called = heap_in_use();

    double sum = 0.0;
    size_t bytes = 0;
    for (size_t t = 0; t < sizeof tables / sizeof tables[0]; ++t) {
        const volatile float* data = (const volatile float*)resolve(lib, tables[t].symbol);
        for (size_t i = 0; i < tables[t].bytes / sizeof(float); i += 1024 / sizeof(float))
            sum += data[i];
        bytes += tables[t].bytes;
    }
    const struct resident touched = resident_now();

    printf("tables_bytes: %zu\n", bytes);
    print_resident("before_dlopen", before);
    print_resident("after_dlopen", opened);
    print_resident("after_InitialDll", initialised);
    print_resident("after_calls", called);
    print_resident("after_touching_tables", touched);
    printf("heap_before_dlopen_bytes: %zu\nheap_after_dlopen_bytes: %zu\nheap_after_InitialDll_bytes: %zu\n"
           "heap_after_calls_bytes: %zu\n",
           heap_before, heap_opened, heap_initialised, heap_called);
    print_mapping_of(resolve(lib, tables[0].symbol));
    printf("checksum: %g\n", sum + sink * 0.0);
    resolve_lifecycle(lib, "ReleaseDll")();
    return 0;
}

/* dlopen + InitialDll in a fresh child, as a host process starting up would load the library; the
   baseline object has no InitialDll and measures the loader alone. */
static double load_once(const char* path, int initialise) {
    int fd[2];
    double elapsed = -1.0;
    if (pipe(fd) != 0)
        return -1.0;
    pid_t child = fork();
    if (child == 0) {
        const double t0 = seconds_now();
        void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (lib && initialise)
            resolve_lifecycle(lib, "InitialDll")();
        const double t = lib ? seconds_now() - t0 : -1.0;
        if (write(fd[1], &t, sizeof t) != (ssize_t)sizeof t)
            _exit(1);
        _exit(0);
    }
    close(fd[1]);
    if (read(fd[0], &elapsed, sizeof elapsed) != (ssize_t)sizeof elapsed)
        elapsed = -1.0;
    close(fd[0]);
    waitpid(child, NULL, 0);
    return elapsed;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

/* Library and baseline loads alternate, so that drift in the machine's load affects both alike. */
static void load_times(const char* library, const char* baseline, int loads) {
    double* lib = malloc(sizeof(double) * loads);
    double* base = malloc(sizeof(double) * loads);
    for (int i = 0; i < loads; ++i) {
        lib[i] = load_once(library, 1);
        base[i] = load_once(baseline, 0);
    }
    qsort(lib, loads, sizeof(double), by_value);
    qsort(base, loads, sizeof(double), by_value);
    printf("library_load_us_min: %.1f\nlibrary_load_us_median: %.1f\n", lib[0] * 1e6, lib[loads / 2] * 1e6);
    printf("baseline_load_us_min: %.1f\nbaseline_load_us_median: %.1f\n", base[0] * 1e6, base[loads / 2] * 1e6);
    free(lib);
    free(base);
}

/* What dlopen of the baseline object adds, in a fresh child: the share of the loader and the shared
   dependencies in the library's figures. */
static void baseline_growth(const char* path) {
    fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        const struct resident before = resident_now();
        const size_t heap_before = heap_in_use();
        if (!dlopen(path, RTLD_NOW | RTLD_LOCAL))
            _exit(1);
        const struct resident after = resident_now();
        printf("baseline_dlopen_rss_growth_kB: %ld\nbaseline_dlopen_rss_anon_growth_kB: %ld\n"
               "baseline_dlopen_heap_growth_bytes: %zu\n",
               after.rss - before.rss, after.anon - before.anon, heap_in_use() - heap_before);
        fflush(stdout);
        _exit(0);
    }
    waitpid(child, NULL, 0);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: memory_host <vuvO1233di.so> <baseline.so> [loads]\n");
        return 2;
    }
    const int loads = argc > 3 ? atoi(argv[3]) : 200;
    fflush(stdout);
    load_times(argv[1], argv[2], loads);
    baseline_growth(argv[2]);
    fflush(stdout);
    return memory_report(argv[1]);
}
