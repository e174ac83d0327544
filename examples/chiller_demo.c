/* Chiller cycle with R1233zd(E), worked through the flat C interface exactly as a host does it:
   dlopen the library, InitialDll, pointer-argument exports, ReleaseDll.

   usage: chiller_demo [--evaporating C] [--condensing C] [--superheat K] [--subcooling K]
                       [--efficiency eta] [--dataset original|current] [--library PATH.so | PATH.so]
   Defaults: evaporating at 6 C with 2 K superheat, condensing at 38 C with 3 K subcooling,
   compressor isentropic efficiency 0.8. Without a library path it loads $VUVO_LIBRARY, else the
   library it was built with, else vuvO1233di.so from the loader's search path.
   Exit codes: 0 done, 1 the library cannot be loaded, 2 usage error, 3 a state the library flags. */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef VUV_DEMO_LIBRARY
#define VUV_DEMO_LIBRARY "vuvO1233di.so"
#endif

typedef void (*lifecycle_fn)(void);
typedef double (*scalar_fn)(double*, double*);
typedef void (*state_record_fn)(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                                double*, double*, double*, double*, double*, int*);

struct state {
    const char* name;
    double p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide;
    int status;
};

static void* need(void* lib, const char* name) {
    void* sym = dlsym(lib, name);
    if (sym == NULL) {
        fprintf(stderr, "chiller_demo: the library has no export %s\n", name);
        exit(1);
    }
    return sym;
}

/* POSIX guarantees a data pointer from dlsym converts to a function pointer; ISO C does not say so,
   so copy the bits instead of casting. */
#define LOAD(var, lib, name)                                                                                           \
    do {                                                                                                               \
        void* sym_ = need(lib, name);                                                                                  \
        memcpy(&(var), &sym_, sizeof(var));                                                                            \
    } while (0)

static const char* status_meaning(int status) {
    switch (status) {
    case 0: return "valid single-phase state";
    case 302: return "pressure outside the tables";
    case 303: return "quality outside the valid range of its pressure";
    case 304: return "saturation temperature out of range";
    case 401: case 402: case 403: case 404: case 405: return "several solutions";
    case 406: return "iteration limit reached";
    case 407: return "no solution";
    case 501: return "two-phase state (mixture values)";
    default: return "undocumented status";
    }
}

/* A state record reads its two inputs from their positions and overwrites positions 1 to 14. */
static void solve_state(state_record_fn fn, struct state* st) {
    st->status = 0;
    fn(&st->p, &st->x, &st->T, &st->Ts, &st->h, &st->rho, &st->s, &st->Cp, &st->mu, &st->lambda, &st->CpCv,
       &st->n_is, &st->c, &st->dTglide, &st->status);
}

static int report(const struct state* st) {
    printf("%-24s %9.2f %8.2f %10.2f %13.4f %8.4f %12.3f %7d", st->name, st->p * 1e-3, st->T - 273.15,
           st->h * 1e-3, st->s * 1e-3, st->x, st->rho, st->status);
    /* 501 is expected for a mixture; anything else non-zero is worth a warning */
    if (st->status == 501)
        printf("  two-phase: mixture values");
    else if (st->status != 0)
        printf("  <- status %d: %s", st->status, status_meaning(st->status));
    printf("\n");
    return st->status != 0 && st->status != 501;
}

static int usage(const char* problem) {
    fprintf(stderr, "chiller_demo: %s (usage: chiller_demo [--evaporating C] [--condensing C] [--superheat K] "
                    "[--subcooling K] [--efficiency eta] [--dataset NAME] [--library PATH.so])\n",
            problem);
    return 2;
}

static int parse_number(const char* text, double* value) {
    char* end = NULL;
    *value = strtod(text, &end);
    return end != text && *end == '\0';
}

int main(int argc, char** argv) {
    double evaporating_C = 6.0, condensing_C = 38.0, superheat = 2.0, subcooling = 3.0, eta_is = 0.8;
    const char* dataset = NULL; /* NULL: InitialDll, which reads $VUVO_DATASET */
    const char* path = getenv("VUVO_LIBRARY");
    if (path == NULL || *path == '\0')
        path = VUV_DEMO_LIBRARY;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        double* target = NULL;
        if (strcmp(arg, "--evaporating") == 0)
            target = &evaporating_C;
        else if (strcmp(arg, "--condensing") == 0)
            target = &condensing_C;
        else if (strcmp(arg, "--superheat") == 0)
            target = &superheat;
        else if (strcmp(arg, "--subcooling") == 0)
            target = &subcooling;
        else if (strcmp(arg, "--efficiency") == 0)
            target = &eta_is;
        else if (strcmp(arg, "--library") == 0) {
            if (++i >= argc)
                return usage("--library needs a path");
            path = argv[i];
            continue;
        } else if (strcmp(arg, "--dataset") == 0) {
            if (++i >= argc)
                return usage("--dataset needs a name");
            dataset = argv[i];
            continue;
        } else if (arg[0] != '-') {
            path = arg; /* a plain argument is the library, as hosts' scripts pass it */
            continue;
        } else
            return usage("unknown option");
        if (++i >= argc || !parse_number(argv[i], target))
            return usage("an option needs a number");
    }
    if (!(eta_is > 0.0 && eta_is <= 1.0))
        return usage("the isentropic efficiency must lie in (0, 1]");
    if (!(superheat >= 0.0 && subcooling >= 0.0))
        return usage("superheat and subcooling are temperature differences of at least 0 K");
    if (!(condensing_C > evaporating_C))
        return usage("the condensing temperature must lie above the evaporating temperature");

    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (lib == NULL) {
        fprintf(stderr, "chiller_demo: cannot load %s: %s\n", path, dlerror());
        return 1;
    }
    lifecycle_fn InitialDll, ReleaseDll;
    scalar_fn p_Tx, Ts_px;
    double (*pbegin)(void), (*pend)(void);
    state_record_fn computeGenValues_pT, computeGenValues_ph, computeGenValues_ps, computeGenValues_px;
    LOAD(InitialDll, lib, "InitialDll");
    LOAD(ReleaseDll, lib, "ReleaseDll");
    LOAD(p_Tx, lib, "p_Tx");
    LOAD(Ts_px, lib, "Ts_px");
    LOAD(pbegin, lib, "pbegin");
    LOAD(pend, lib, "pend");
    LOAD(computeGenValues_pT, lib, "computeGenValues_pT");
    LOAD(computeGenValues_ph, lib, "computeGenValues_ph");
    LOAD(computeGenValues_ps, lib, "computeGenValues_ps");
    LOAD(computeGenValues_px, lib, "computeGenValues_px");

    const double T_evap = 273.15 + evaporating_C, T_cond = 273.15 + condensing_C;
    int warnings = 0;

    if (dataset == NULL)
        InitialDll();
    else {
        int (*InitialDllDataset)(const char*);
        LOAD(InitialDllDataset, lib, "InitialDllDataset");
        if (InitialDllDataset(dataset) != 0) {
            dlclose(lib);
            return usage("unknown data set (original or current)");
        }
    }
    const char* (*getDatasetName)(void);
    LOAD(getDatasetName, lib, "getDatasetName");

    double T = T_evap, x = 1.0;
    const double p_evap = p_Tx(&T, &x);
    T = T_cond;
    x = 0.0;
    const double p_cond = p_Tx(&T, &x);

    /* p_Tx holds a temperature beyond the tables to their end pressure: the saturation temperature
       there tells whether the pressure found belongs to the temperature asked for. */
    double p_lo = pbegin(), p_hi = pend(), x0 = 0.0;
    const double Ts_lo = Ts_px(&p_lo, &x0), Ts_hi = Ts_px(&p_hi, &x0);
    double pe_copy = p_evap, pc_copy = p_cond;
    if (fabs(Ts_px(&pe_copy, &x0) - T_evap) > 0.01 || fabs(Ts_px(&pc_copy, &x0) - T_cond) > 0.01) {
        printf("WARNING: the saturation temperatures of the tables run from %.2f C to %.2f C; the cycle's lie "
               "outside.\n\n",
               Ts_lo - 273.15, Ts_hi - 273.15);
        ++warnings;
    }

    struct state s1 = {.name = "1 compressor suction"}, s2s = {.name = "2s isentropic discharge"};
    struct state s2 = {.name = "2 compressor discharge"}, s3 = {.name = "3 condenser outlet"};
    struct state s4 = {.name = "4 evaporator inlet"};

    /* Without superheat or subcooling (p, T) does not fix a state on the saturation line; x does. */
    s1.p = p_evap;
    if (superheat > 0.0) {
        s1.T = T_evap + superheat;
        solve_state(computeGenValues_pT, &s1);
    } else {
        s1.x = 1.0;
        solve_state(computeGenValues_px, &s1);
    }

    s2s.p = p_cond;
    s2s.s = s1.s;
    solve_state(computeGenValues_ps, &s2s);

    s2.p = p_cond;
    s2.h = s1.h + (s2s.h - s1.h) / eta_is;
    solve_state(computeGenValues_ph, &s2);

    s3.p = p_cond;
    if (subcooling > 0.0) {
        s3.T = T_cond - subcooling;
        solve_state(computeGenValues_pT, &s3);
    } else {
        s3.x = 0.0;
        solve_state(computeGenValues_px, &s3);
    }

    s4.p = p_evap; /* isenthalpic throttling */
    s4.h = s3.h;
    solve_state(computeGenValues_ph, &s4);

    printf("R1233zd(E) chiller: evaporating %.1f C with %.1f K superheat, condensing %.1f C with %.1f K "
           "subcooling, compressor isentropic efficiency %.2f\n",
           evaporating_C, superheat, condensing_C, subcooling, eta_is);
    printf("data set %s; evaporating pressure %.2f kPa, condensing pressure %.2f kPa\n\n", getDatasetName(),
           p_evap * 1e-3, p_cond * 1e-3);
    printf("%-24s %9s %8s %10s %13s %8s %12s %7s\n", "state", "p [kPa]", "T [C]", "h [kJ/kg]", "s [kJ/(kg K)]",
           "x", "rho [kg/m3]", "status");
    warnings += report(&s1);
    warnings += report(&s2s);
    warnings += report(&s2);
    warnings += report(&s3);
    warnings += report(&s4);

    const double q_evap = s1.h - s4.h;
    const double w_comp = s2.h - s1.h;
    const double q_cond = s2.h - s3.h;
    printf("\nspecific cooling capacity      %10.3f kJ/kg\n", q_evap * 1e-3);
    printf("specific compressor work       %10.3f kJ/kg\n", w_comp * 1e-3);
    printf("specific heat rejected         %10.3f kJ/kg\n", q_cond * 1e-3);
    printf("COP (cooling)                  %10.3f\n", q_evap / w_comp);
    printf("Carnot COP                     %10.3f\n", T_evap / (T_cond - T_evap));
    printf("pressure ratio                 %10.3f\n", p_cond / p_evap);
    /* per cubic metre of suction gas: what sizes the compressor's displacement */
    printf("volumetric cooling capacity    %10.1f kJ/m3 at the compressor inlet\n", q_evap * s1.rho * 1e-3);
    printf("discharge temperature          %10.2f C\n", s2.T - 273.15);
    if (warnings > 0)
        printf("\nWARNING: %d state(s) outside the tables or not found; see the status column.\n", warnings);

    ReleaseDll();
    dlclose(lib);
    return warnings > 0 ? 3 : 0;
}
