/* Chiller cycle with R1233zd(E), worked through the flat C interface exactly as a host does it:
   dlopen the library, InitialDll, pointer-argument exports, ReleaseDll.

   Evaporating at 6 C with 2 K superheat, condensing at 38 C with 3 K subcooling, compressor
   isentropic efficiency 0.8. Usage: chiller_demo [path/to/vuvO1233di.so] */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
    fn(&st->p, &st->x, &st->T, &st->Ts, &st->h, &st->rho, &st->s, &st->Cp, &st->mu, &st->lambda, &st->CpCv,
       &st->n_is, &st->c, &st->dTglide, &st->status);
}

static int report(const struct state* st) {
    printf("%-28s %10.1f %8.3f %10.2f %9.2f %8.4f %9.3f  %3d", st->name, st->p, st->T, st->h, st->s, st->x, st->rho,
           st->status);
    /* 501 is expected for a mixture; anything else non-zero is worth a warning */
    if (st->status != 0)
        printf("  <- status %d: %s", st->status, status_meaning(st->status));
    printf("\n");
    return st->status != 0 && st->status != 501;
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "./vuvO1233di.so";
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (lib == NULL) {
        fprintf(stderr, "chiller_demo: cannot load %s: %s\n", path, dlerror());
        return 1;
    }
    lifecycle_fn InitialDll, ReleaseDll;
    scalar_fn p_Tx;
    state_record_fn computeGenValues_pT, computeGenValues_ph, computeGenValues_ps;
    LOAD(InitialDll, lib, "InitialDll");
    LOAD(ReleaseDll, lib, "ReleaseDll");
    LOAD(p_Tx, lib, "p_Tx");
    LOAD(computeGenValues_pT, lib, "computeGenValues_pT");
    LOAD(computeGenValues_ph, lib, "computeGenValues_ph");
    LOAD(computeGenValues_ps, lib, "computeGenValues_ps");

    const double T_evap = 273.15 + 6.0, superheat = 2.0;
    const double T_cond = 273.15 + 38.0, subcooling = 3.0;
    const double eta_is = 0.8;
    int warnings = 0;

    InitialDll();

    double T = T_evap, x = 1.0;
    const double p_evap = p_Tx(&T, &x);
    T = T_cond;
    x = 0.0;
    const double p_cond = p_Tx(&T, &x);

    struct state s1 = {.name = "1 compressor suction"}, s2s = {.name = "2s isentropic discharge"};
    struct state s2 = {.name = "2 compressor discharge"}, s3 = {.name = "3 condenser outlet"};
    struct state s4 = {.name = "4 evaporator inlet"};

    s1.p = p_evap;
    s1.T = T_evap + superheat;
    solve_state(computeGenValues_pT, &s1);

    s2s.p = p_cond;
    s2s.s = s1.s;
    solve_state(computeGenValues_ps, &s2s);

    s2.p = p_cond;
    s2.h = s1.h + (s2s.h - s1.h) / eta_is;
    solve_state(computeGenValues_ph, &s2);

    s3.p = p_cond;
    s3.T = T_cond - subcooling;
    solve_state(computeGenValues_pT, &s3);

    s4.p = p_evap; /* isenthalpic throttling */
    s4.h = s3.h;
    solve_state(computeGenValues_ph, &s4);

    printf("R1233zd(E) chiller: evaporating %.1f C (+%.0f K superheat), condensing %.1f C (-%.0f K subcooling), "
           "eta_is %.2f\n",
           T_evap - 273.15, superheat, T_cond - 273.15, subcooling, eta_is);
    printf("evaporating pressure %.1f Pa, condensing pressure %.1f Pa, pressure ratio %.3f\n\n", p_evap, p_cond,
           p_cond / p_evap);
    printf("%-28s %10s %8s %10s %9s %8s %9s  %s\n", "state", "p [Pa]", "T [K]", "h [J/kg]", "s [J/kgK]", "x",
           "rho", "status");
    warnings += report(&s1);
    warnings += report(&s2s);
    warnings += report(&s2);
    warnings += report(&s3);
    warnings += report(&s4);

    const double q_evap = s1.h - s4.h;
    const double w_comp = s2.h - s1.h;
    const double q_cond = s2.h - s3.h;
    printf("\nspecific cooling capacity  %10.1f J/kg\n", q_evap);
    printf("specific compressor work   %10.1f J/kg\n", w_comp);
    printf("specific heat rejected     %10.1f J/kg\n", q_cond);
    printf("COP (cooling)              %10.3f\n", q_evap / w_comp);
    printf("Carnot COP                 %10.3f\n", T_evap / (T_cond - T_evap));
    if (warnings > 0)
        printf("\nWARNING: %d call(s) returned a non-zero status; see the table above.\n", warnings);

    ReleaseDll();
    dlclose(lib);
    return warnings > 0 ? 2 : 0;
}
