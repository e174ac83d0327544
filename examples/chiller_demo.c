/* Chiller cycle with R1233zd(E), worked through the flat C interface exactly as a host does it:
   dlopen the library, InitialDll, pointer-argument exports, ReleaseDll.

   chiller_demo --help prints the options. Every state of the cycle is checked: a cycle that leaves
   the tables, or whose states are not of the phase the cycle needs, is refused with one line on
   stderr naming the state, and exit code 2. */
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
    case 0: return "valid state";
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

static const char kHelp[] =
    "usage: chiller_demo [--evaporating C] [--condensing C] [--superheat K] [--subcooling K]\n"
    "                    [--efficiency eta] [--dataset original|current] [--library PATH.so | PATH.so]\n"
    "Works a chiller cycle through the library's flat C interface and prints its states and figures.\n"
    "Defaults: evaporating at 6 C with 2 K superheat, condensing at 38 C with 3 K subcooling,\n"
    "compressor isentropic efficiency 0.8. Without a library path it loads $VUVO_LIBRARY, else the\n"
    "library it was built with, else vuvO1233di.so from the loader's search path.\n"
    "Exit codes: 0 done; 1 the library cannot be loaded; 2 usage error, or a cycle that leaves the\n"
    "tables (one line on stderr naming the temperature or the state).\n";

static void report(const struct state* st) {
    printf("%-24s %9.2f %8.2f %10.2f %13.4f %8.4f %12.3f %7d%s\n", st->name, st->p * 1e-3, st->T - 273.15,
           st->h * 1e-3, st->s * 1e-3, st->x, st->rho, st->status,
           st->status == 501 ? "  two-phase: mixture values" : "");
}

/* A state the cycle can use: inside the tables (status 0, or 501 for a mixture) and, where the cycle
   needs one, of its phase: x_min <= x <= x_max. Otherwise a message on stderr, and 0. */
static int check(const struct state* st, double x_min, double x_max, const char* phase) {
    const double slack = 1e-6;
    if (st->status != 0 && st->status != 501) {
        fprintf(stderr,
                "chiller_demo: the cycle leaves the tables: state %s (p = %.2f kPa, x = %.4f) has status %d: %s\n",
                st->name, st->p * 1e-3, st->x, st->status, status_meaning(st->status));
        return 0;
    }
    if (!(st->x >= x_min - slack && st->x <= x_max + slack)) {
        fprintf(stderr, "chiller_demo: state %s (p = %.2f kPa, T = %.2f C, x = %.4f) is not %s, as the cycle needs\n",
                st->name, st->p * 1e-3, st->T - 273.15, st->x, phase);
        return 0;
    }
    return 1;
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
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            fputs(kHelp, stdout);
            return 0;
        } else if (arg[0] != '-') {
            path = arg; /* a plain argument is the library, as hosts' scripts pass it */
            continue;
        } else
            return usage("unknown option (chiller_demo --help lists them)");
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

    /* Both saturation temperatures must lie inside the tables: p_Tx holds one beyond them to their end
       pressure, which belongs to another temperature. */
    double p_lo = pbegin(), p_hi = pend(), x0 = 0.0;
    const double Ts_lo = Ts_px(&p_lo, &x0), Ts_hi = Ts_px(&p_hi, &x0);
    if (!(T_evap > Ts_lo && T_evap < Ts_hi && T_cond > Ts_lo && T_cond < Ts_hi)) {
        fprintf(stderr,
                "chiller_demo: the cycle leaves the tables: evaporating %.2f C and condensing %.2f C must lie "
                "between %.2f C and %.2f C, the saturation temperatures at the ends of the tables\n",
                evaporating_C, condensing_C, Ts_lo - 273.15, Ts_hi - 273.15);
        ReleaseDll();
        dlclose(lib);
        return 2;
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

    /* Vapour into the compressor, liquid out of the condenser, a mixture into the evaporator; the
       discharge may end just inside the dome at low temperatures, where the vapour line leans. */
    if (!check(&s1, 1.0, HUGE_VAL, "vapour") || !check(&s2s, -HUGE_VAL, HUGE_VAL, "") ||
        !check(&s2, -HUGE_VAL, HUGE_VAL, "") || !check(&s3, -HUGE_VAL, 0.0, "liquid") ||
        !check(&s4, 0.0, 1.0, "a two-phase mixture")) {
        ReleaseDll();
        dlclose(lib);
        return 2;
    }

    printf("R1233zd(E) chiller: evaporating %.1f C with %.1f K superheat, condensing %.1f C with %.1f K "
           "subcooling, compressor isentropic efficiency %.2f\n",
           evaporating_C, superheat, condensing_C, subcooling, eta_is);
    printf("data set %s; evaporating pressure %.2f kPa, condensing pressure %.2f kPa\n\n", getDatasetName(),
           p_evap * 1e-3, p_cond * 1e-3);
    printf("%-24s %9s %8s %10s %13s %8s %12s %7s\n", "state", "p [kPa]", "T [C]", "h [kJ/kg]", "s [kJ/(kg K)]",
           "x", "rho [kg/m3]", "status");
    report(&s1);
    report(&s2s);
    report(&s2);
    report(&s3);
    report(&s4);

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

    ReleaseDll();
    dlclose(lib);
    return 0;
}
