/* MEX gateway of vuvO1233di for GNU Octave and MATLAB: every batch operation of the library over arrays.
 *
 *   T  = vuvo('T_ph', p, h)              % arrays of any shape, expanded against each other as in p + h
 *   st = vuvo('computeGenValues_ph', p, h)  % records and solvers: a struct of arrays plus st.status (int32)
 *   ops = vuvo('list')                   % cell column of every operation name
 *   op = vuvo('info', 'px_Th')           % struct: name, inputs, outputs, status (true/false)
 *   vuvo('dataset', 'current')           % evaluate with that data set from now on; vuvo('dataset') names it
 *   vuvo('bicubic', true)                % bicubic interpolation (false: bilinear); vuvo('bicubic') queries
 *   vuvo('interpolation', 'accurate')    % 'bilinear', 'bicubic' or 'accurate'; vuvo('interpolation') names it
 *   v = vuvo('version')                  % the library version
 *   st = vuvo('state', 'h', h, 's', s)   % the state from any two of p [Pa], T [K], Ts [K], h [J/kg],
 *                                        % s [J/(kg K)], v [m3/kg], x [-], dTsh [K]: a struct of p, x, T, Ts,
 *                                        % v, h, s, Cp, mu, lambda, CpCv, n_is, c, dTglide and status
 *                                        % (0/501 the state; 401-405 several fit; 402 at the saturation value
 *                                        % of T or dTsh; 302/303/304/407 none inside the tables: NaN)
 *   h = vuvo('PropsSI', 'H', 'P', p, 'T', T, 'R1233zd(E)')   % PropsSI-style keys (the C export vuvPropsSI)
 *
 * Uses only the MEX API that Octave and MATLAB share. Every state goes through one vuvBatchEval call (a
 * value operation through vuvBatchEvalChecked, which also gives each state's validity).
 *
 * A value whose state lies outside the tables (T_ph(1e5, -9e5), p_Tx(500, 0.5), ...) is returned as computed,
 * extrapolated, with a warning of identifier vuvo:outOfRange naming the operation, how many states and the
 * range they left: warning('off', 'vuvo:outOfRange') silences it, warning('error', 'vuvo:outOfRange') makes
 * it an error. Records and solvers carry their status instead.
 */
#include "mex.h"
#include "vuvO1233di.h"

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#define VUVO_MAX_OUTPUTS 64
#define VUVO_NAME_LENGTH 64
#define VUVO_MAX_DIMS 32

/* The instance the gateway evaluates with: the set chosen by vuvo('dataset', ...), else the library's
 * global instance (installed on first use when the host has not done so). */
static vuv_refrigerant_handle chosen_instance = NULL;
static int installed_global = 0;

static void release_instance(void) {
    if (chosen_instance != NULL)
        destroyRefrigerant(chosen_instance);
    chosen_instance = NULL;
    if (installed_global)
        ReleaseDll();
    installed_global = 0;
}

static vuv_refrigerant_handle instance(void) {
    if (chosen_instance != NULL)
        return chosen_instance;
    if (pgRefrigerant == NULL) {
        InitialDll();
        installed_global = 1;
        mexAtExit(release_instance);
    }
    return pgRefrigerant;
}

static void name_argument(const mxArray *arg, char *buffer, const char *what) {
    if (!mxIsChar(arg) || mxGetString(arg, buffer, VUVO_NAME_LENGTH) != 0)
        mexErrMsgIdAndTxt("vuvo:name", "%s must be a character string of at most %d characters", what,
                          VUVO_NAME_LENGTH - 1);
}

static mxArray *operation_list(void) {
    int count = vuvBatchCount();
    mxArray *names = mxCreateCellMatrix((mwSize)count, 1);
    for (int op = 0; op < count; ++op)
        mxSetCell(names, (mwIndex)op, mxCreateString(vuvBatchName(op)));
    return names;
}

static mxArray *name_cells(int op, int count, const char *(*name)(int, int)) {
    mxArray *cells = mxCreateCellMatrix(1, (mwSize)count);
    for (int k = 0; k < count; ++k)
        mxSetCell(cells, (mwIndex)k, mxCreateString(name(op, k)));
    return cells;
}

static mxArray *operation_info(int op) {
    const char *fields[] = {"name", "inputs", "outputs", "status"};
    mxArray *info = mxCreateStructMatrix(1, 1, 4, fields);
    mxSetField(info, 0, "name", mxCreateString(vuvBatchName(op)));
    mxSetField(info, 0, "inputs", name_cells(op, vuvBatchInputs(op), vuvBatchInputName));
    mxSetField(info, 0, "outputs", name_cells(op, vuvBatchOutputs(op), vuvBatchOutputName));
    mxSetField(info, 0, "status", mxCreateLogicalScalar(vuvBatchHasStatus(op) == 1));
    return info;
}

static int find_operation(const mxArray *arg) {
    char name[VUVO_NAME_LENGTH];
    name_argument(arg, name, "the operation");
    int op = vuvBatchFind(name);
    if (op < 0)
        mexErrMsgIdAndTxt("vuvo:unknownOperation", "unknown operation '%s' (vuvo('list') lists them)", name);
    return op;
}

static void choose_dataset(const mxArray *arg) {
    char name[VUVO_NAME_LENGTH];
    name_argument(arg, name, "the data-set name");
    vuv_refrigerant_handle fresh = createRefrigerantDataset(name);
    if (fresh == NULL)
        mexErrMsgIdAndTxt("vuvo:unknownDataset", "unknown data set '%s'", name);
    if (chosen_instance != NULL)
        destroyRefrigerant(chosen_instance);
    chosen_instance = fresh;
    mexAtExit(release_instance);
}

static const char *dataset_name(void) {
    const char *name = getInstanceDatasetName(instance());
    return name != NULL ? name : "";
}

/* The input's elements laid out over the broadcast shape: a fresh array in which each dimension of extent
 * 1 in the input is repeated (freed by the MEX memory manager at the latest when the call returns). */
/* The shape the arrays expand to together (extents agree or are 1), into dims/ndims; returns the element count.
   `name` formats one input for the messages from its number and `context`. */
static size_t expanded_shape(const mxArray *const *arrays, int count, const char *name, const char *context,
                             mwSize *dims, mwSize *ndims) {
    char label[VUVO_NAME_LENGTH + 32];
    for (int k = 0; k < count; ++k) {
        snprintf(label, sizeof label, name, k + 1, context);
        if (!mxIsDouble(arrays[k]) || mxIsComplex(arrays[k]) || mxIsSparse(arrays[k]))
            mexErrMsgIdAndTxt("vuvo:type", "%s must be a real full double array", label);
        mwSize nd = mxGetNumberOfDimensions(arrays[k]);
        const mwSize *d = mxGetDimensions(arrays[k]);
        if (nd > VUVO_MAX_DIMS)
            mexErrMsgIdAndTxt("vuvo:size", "%s has more than %d dimensions", label, VUVO_MAX_DIMS);
        for (; *ndims < nd; ++*ndims)
            dims[*ndims] = 1;
        for (mwSize j = 0; j < nd; ++j) {
            if (dims[j] == 1)
                dims[j] = d[j];
            else if (d[j] != 1 && d[j] != dims[j])
                mexErrMsgIdAndTxt("vuvo:size",
                                  "the inputs of %s have incompatible sizes (dimension %d: %d and %d; extents must "
                                  "agree or be 1)", context, (int)j + 1, (int)dims[j], (int)d[j]);
        }
    }
    size_t n = 1;
    for (mwSize j = 0; j < *ndims; ++j)
        n *= dims[j];
    return n;
}

static double *expand(const mxArray *arg, mwSize ndims, const mwSize *dims, size_t n) {
    mwSize nd = mxGetNumberOfDimensions(arg);
    const mwSize *d = mxGetDimensions(arg);
    size_t step[VUVO_MAX_DIMS], index[VUVO_MAX_DIMS];
    size_t stride = 1;
    for (mwSize j = 0; j < ndims; ++j) {
        mwSize extent = j < nd ? d[j] : 1;
        step[j] = extent == 1 ? 0 : stride;
        stride *= extent;
        index[j] = 0;
    }
    const double *source = mxGetPr(arg);
    double *out = (double *)mxMalloc(n * sizeof(double));
    size_t offset = 0;
    for (size_t i = 0; i < n; ++i) {
        out[i] = source[offset];
        for (mwSize j = 0; j < ndims; ++j) { /* next index, first dimension fastest */
            offset += step[j];
            if (++index[j] < (size_t)dims[j])
                break;
            offset -= step[j] * index[j];
            index[j] = 0;
        }
    }
    return out;
}

/* Every host's records carry both of these pairs: a record holding one gets the other, its reciprocal.
 * Not the derivative records (Dx, Dp), whose fields are slopes. Appends to names and outputs (room for
 * twice the library's outputs) and returns the new count. */
static int add_counterparts(const char *op_name, const char **names, mxArray **outputs, int count, mwSize ndims,
                            const mwSize *dims, size_t n) {
    static const char *const pairs[][2] = {{"v", "rho"}, {"vsl", "rhosl"}, {"vsv", "rhosv"}};
    if (strstr(op_name, "Dx") != NULL || strstr(op_name, "Dp") != NULL)
        return count;
    const int given = count;
    for (size_t p = 0; p < sizeof pairs / sizeof pairs[0]; ++p)
        for (int side = 0; side < 2; ++side) {
            int have = -1, other = -1;
            for (int k = 0; k < given; ++k) {
                if (strcmp(names[k], pairs[p][side]) == 0)
                    have = k;
                if (strcmp(names[k], pairs[p][1 - side]) == 0)
                    other = k;
            }
            if (have < 0 || other >= 0)
                continue;
            mxArray *added = mxCreateNumericArray(ndims, dims, mxDOUBLE_CLASS, mxREAL);
            const double *from = mxGetPr(outputs[have]);
            double *to = mxGetPr(added);
            for (size_t i = 0; i < n; ++i)
                to[i] = 1.0 / from[i];
            names[count] = pairs[p][1 - side];
            outputs[count++] = added;
        }
    return count;
}

/* One value of the instance the gateway evaluates with (pbegin, Ts_px, ...). */
static double value_at(const char *name, double a, double b) {
    double out = 0.0;
    double *column = &out;
    ptrdiff_t stride = (ptrdiff_t)sizeof(double);
    if (vuvBatchEval(instance(), vuvBatchFind(name), 1, &a, 0, &b, 0, &column, &stride, NULL, 0) != 0)
        return NAN;
    return out;
}

/* The warning vuvo:outOfRange for the states of one call outside the tables, by what they left. */
static void warn_out_of_range(const char *op_name, const int *validity, size_t n, int outside) {
    size_t pressure = 0, quality = 0, saturation = 0, none = 0;
    for (size_t i = 0; i < n; ++i) {
        const int s = validity[i];
        if (s == 0 || s == 501)
            continue;
        if (s == 302)
            ++pressure;
        else if (s == 303)
            ++quality;
        else if (s == 304)
            ++saturation;
        else
            ++none;
    }
    char text[512], part[160];
    snprintf(text, sizeof text, "%s: %d of %zu state%s outside the tables, the value%s extrapolated:", op_name,
             outside, n, n == 1 ? "" : "s", outside == 1 ? " is" : "s are");
    const char *sep = " ";
    if (pressure > 0) {
        snprintf(part, sizeof part, "%s%zu with pressure outside the tables (%g to %g Pa)", sep, pressure,
                 value_at("pbegin", 0.0, 0.0), value_at("pend", 0.0, 0.0));
        strncat(text, part, sizeof text - strlen(text) - 1);
        sep = "; ";
    }
    if (quality > 0) {
        snprintf(part, sizeof part, "%s%zu with quality x outside the valid range of its pressure", sep, quality);
        strncat(text, part, sizeof text - strlen(text) - 1);
        sep = "; ";
    }
    if (saturation > 0) {
        const double plow = value_at("pbegin", 0.0, 0.0), phigh = value_at("pend", 0.0, 0.0);
        snprintf(part, sizeof part, "%s%zu with saturation temperature outside the tables (%.6g to %.6g K)", sep,
                 saturation, value_at("Ts_px", plow, 0.0), value_at("Ts_px", phigh, 0.0));
        strncat(text, part, sizeof text - strlen(text) - 1);
        sep = "; ";
    }
    if (none > 0) {
        snprintf(part, sizeof part, "%s%zu with no valid state found", sep, none);
        strncat(text, part, sizeof text - strlen(text) - 1);
    }
    mexWarnMsgIdAndTxt("vuvo:outOfRange", "%s", text);
}

/* Evaluates op over the broadcast shape of its inputs (implicit expansion: in each dimension the
 * extents agree or one of them is 1). */
static void evaluate(int op, int nlhs, mxArray *plhs[], int nargs, const mxArray *args[]) {
    const char *op_name = vuvBatchName(op);
    int ninputs = vuvBatchInputs(op);
    int noutputs = vuvBatchOutputs(op);
    int has_status = vuvBatchHasStatus(op) == 1;
    if (nargs != ninputs)
        mexErrMsgIdAndTxt("vuvo:arguments", "%s takes %d input%s, got %d", op_name, ninputs,
                          ninputs == 1 ? "" : "s", nargs);
    if (nlhs > 1)
        mexErrMsgIdAndTxt("vuvo:outputs", "%s returns one value (records come as one struct)", op_name);
    if (noutputs > VUVO_MAX_OUTPUTS)
        mexErrMsgIdAndTxt("vuvo:library", "%s has more outputs than the gateway handles", op_name);

    mwSize ndims = 2;
    mwSize dims[VUVO_MAX_DIMS] = {1, 1};
    size_t n = expanded_shape(args, nargs, "input %d of %s", op_name, dims, &ndims);

    mxArray *outputs[2 * VUVO_MAX_OUTPUTS];
    double *columns[VUVO_MAX_OUTPUTS];
    ptrdiff_t strides[VUVO_MAX_OUTPUTS];
    for (int k = 0; k < noutputs; ++k) {
        outputs[k] = mxCreateNumericArray(ndims, dims, mxDOUBLE_CLASS, mxREAL);
        columns[k] = mxGetPr(outputs[k]);
        strides[k] = (ptrdiff_t)sizeof(double);
    }
    mxArray *status = has_status ? mxCreateNumericArray(ndims, dims, mxINT32_CLASS, mxREAL) : NULL;
    const double *in[2] = {NULL, NULL};
    ptrdiff_t in_strides[2] = {0, 0};
    double *expanded[2] = {NULL, NULL};
    for (int k = 0; k < nargs && n > 0; ++k) {
        size_t count = mxGetNumberOfElements(args[k]);
        in[k] = mxGetPr(args[k]);
        in_strides[k] = count == 1 ? 0 : (ptrdiff_t)sizeof(double);
        if (count != 1 && count != n) /* repeated along some dimensions: lay it out once */
            in[k] = expanded[k] = expand(args[k], ndims, dims, n);
    }
    /* a value of a state: its validity comes back too, and flags what lies outside the tables */
    const int checked = noutputs == 1 && !has_status && ninputs > 0;
    int *validity = checked && n > 0 ? (int *)mxMalloc(n * sizeof(int)) : NULL;
    int outside = 0;
    if (n > 0) {
        int *statuses = status != NULL ? (int *)mxGetData(status) : validity;
        int rc = checked ? vuvBatchEvalChecked(instance(), op, n, in[0], in_strides[0], in[1], in_strides[1], columns,
                                               strides, statuses, (ptrdiff_t)sizeof(int))
                         : vuvBatchEval(instance(), op, n, in[0], in_strides[0], in[1], in_strides[1], columns,
                                        strides, statuses, (ptrdiff_t)sizeof(int));
        if (rc < 0)
            mexErrMsgIdAndTxt("vuvo:library", "the library refused %s (error %d)", op_name, rc);
        outside = checked ? rc : 0;
    }
    for (int k = 0; k < 2; ++k)
        if (expanded[k] != NULL)
            mxFree(expanded[k]);
    if (outside > 0)
        warn_out_of_range(op_name, validity, n, outside);
    if (validity != NULL)
        mxFree(validity);

    if (noutputs == 1 && !has_status) {
        plhs[0] = outputs[0];
        return;
    }
    const char *names[2 * VUVO_MAX_OUTPUTS + 1];
    for (int k = 0; k < noutputs; ++k)
        names[k] = vuvBatchOutputName(op, k);
    int nfields = add_counterparts(op_name, names, outputs, noutputs, ndims, dims, n);
    if (has_status)
        names[nfields] = "status";
    mxArray *record = mxCreateStructMatrix(1, 1, nfields + has_status, names);
    for (int k = 0; k < nfields; ++k)
        mxSetFieldByNumber(record, 0, k, outputs[k]);
    if (has_status)
        mxSetFieldByNumber(record, 0, nfields, status);
    plhs[0] = record;
}

/* vuvo('state', name1, value1, name2, value2): the batch operation state_<names in quantity order>. */
static void state_of(int nlhs, mxArray *plhs[], const mxArray *prhs[]) {
    static const char *const quantities[] = {"p", "x", "T", "Ts", "h", "s", "v", "dTsh"};
    char names[2][VUVO_NAME_LENGTH];
    int order[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
        name_argument(prhs[1 + 2 * k], names[k], "a property name");
        for (int q = 0; q < 8; ++q)
            if (strcmp(names[k], quantities[q]) == 0)
                order[k] = q;
        if (order[k] < 0)
            mexErrMsgIdAndTxt("vuvo:state", "unknown property '%s': one of p, x, T, Ts, h, s, v, dTsh", names[k]);
    }
    if (order[0] == order[1])
        mexErrMsgIdAndTxt("vuvo:state", "vuvo('state', ...) takes two different properties");
    const int first = order[0] < order[1] ? 0 : 1;
    char op_name[2 * VUVO_NAME_LENGTH];
    strcpy(op_name, "state_");
    strcat(op_name, quantities[order[first]]);
    strcat(op_name, quantities[order[1 - first]]);
    const int op = vuvBatchFind(op_name);
    if (op < 0)
        mexErrMsgIdAndTxt("vuvo:state", "p and Ts never fix a state (Ts is a function of p)");
    const mxArray *args[2] = {prhs[2 + 2 * first], prhs[2 + 2 * (1 - first)]};
    evaluate(op, nlhs, plhs, 2, args);
}

/* A command called with a number of arguments it does not take (the command name counted). */
static void check_arguments(const char *command, int nrhs, int least, int most, const char *usage) {
    if (nrhs < least || nrhs > most)
        mexErrMsgIdAndTxt("vuvo:arguments", "vuvo('%s'%s) takes %s", command, nrhs > 1 ? ", ..." : "", usage);
}

/* true or false: a logical scalar, or a double scalar 0 or 1 (not NaN). */
static int switch_argument(const mxArray *arg, const char *usage) {
    if (mxGetNumberOfElements(arg) == 1 && mxIsLogical(arg))
        return mxIsLogicalScalarTrue(arg);
    if (mxGetNumberOfElements(arg) == 1 && mxIsDouble(arg) && !mxIsComplex(arg)) {
        const double on = mxGetScalar(arg);
        if (on == 0.0 || on == 1.0)
            return on == 1.0;
    }
    mexErrMsgIdAndTxt("vuvo:type", "%s takes true or false (or 1 or 0)", usage);
    return 0;
}

/* ---- vuvo('PropsSI', key, name1, value1, name2, value2[, fluid][, 'reference', REF][, 'dataset', SET]) ----
 * Every element through the C export vuvPropsSI, so the keys, statuses and bits are those of the library.
 * A cell of keys gives one output argument per key. */
#define VUVO_PROPS_MAX_KEYS 16
#define VUVO_FLUID_LENGTH 128

static const char *props_status_text(int status) {
    switch (status) {
    case 302: return "pressure outside the tables";
    case 303: return "x outside the valid range of its pressure";
    case 304: return "saturation temperature out of range";
    case 401: return "several solutions (liquid)";
    case 402: return "several solutions (two-phase)";
    case 403: return "several solutions (vapour)";
    case 404: return "several solutions (superheated)";
    case 405: return "several solutions in different phases";
    case 406: return "a state that does not give back the inputs";
    case 407: return "no state with these inputs";
    case VUV_PROPS_EQUALITY: return "Q outside 0 ... 1";
    case VUV_PROPS_ENOVALUE: return "no value at this state (a two-phase mixture, or I outside the dome)";
    default: return "undocumented status";
    }
}

static void props_text(const mxArray *arg, char *buffer, size_t size, const char *what) {
    if (!mxIsChar(arg) || mxGetString(arg, buffer, (mwSize)size) != 0)
        mexErrMsgIdAndTxt("vuvo:PropsSI", "PropsSI: %s must be a character string of at most %d characters", what,
                          (int)size - 1);
}

static void props_si(int nlhs, mxArray *plhs[], int nargs, const mxArray *args[]) {
    if (nargs < 5)
        mexErrMsgIdAndTxt("vuvo:arguments", "usage vuvo('PropsSI', key, name1, value1, name2, value2[, fluid]"
                                            "[, 'reference', REF][, 'dataset', SET])");
    char keys[VUVO_PROPS_MAX_KEYS][VUVO_NAME_LENGTH];
    int nkeys = 1;
    if (mxIsCell(args[0])) {
        nkeys = (int)mxGetNumberOfElements(args[0]);
        if (nkeys < 1 || nkeys > VUVO_PROPS_MAX_KEYS)
            mexErrMsgIdAndTxt("vuvo:PropsSI", "PropsSI: give 1 to %d keys", VUVO_PROPS_MAX_KEYS);
        for (int k = 0; k < nkeys; ++k) {
            const mxArray *cell = mxGetCell(args[0], (mwIndex)k);
            if (cell == NULL)
                mexErrMsgIdAndTxt("vuvo:PropsSI", "PropsSI: key %d is empty", k + 1);
            props_text(cell, keys[k], VUVO_NAME_LENGTH, "every key");
        }
    } else {
        props_text(args[0], keys[0], VUVO_NAME_LENGTH, "the key");
    }
    if (nlhs > nkeys)
        mexErrMsgIdAndTxt("vuvo:outputs", "PropsSI: %d keys give %d outputs, not %d", nkeys, nkeys, nlhs);
    char name1[VUVO_NAME_LENGTH], name2[VUVO_NAME_LENGTH], fluid[VUVO_FLUID_LENGTH] = "R1233zd(E)";
    char reference[VUVO_NAME_LENGTH] = "", dataset[VUVO_NAME_LENGTH] = "";
    props_text(args[1], name1, sizeof name1, "name1");
    props_text(args[3], name2, sizeof name2, "name2");
    int next = 5;
    if (nargs > next && (nargs - next) % 2 == 1)
        props_text(args[next++], fluid, sizeof fluid - VUVO_NAME_LENGTH, "the fluid");
    for (; next + 1 < nargs; next += 2) {
        char option[VUVO_NAME_LENGTH];
        props_text(args[next], option, sizeof option, "an option name");
        if (strcmp(option, "reference") == 0)
            props_text(args[next + 1], reference, sizeof reference, "the reference");
        else if (strcmp(option, "dataset") == 0)
            props_text(args[next + 1], dataset, sizeof dataset, "the data set");
        else
            mexErrMsgIdAndTxt("vuvo:arguments", "PropsSI: unknown option '%s' (reference, dataset)", option);
    }
    /* the data set: the option, else the one vuvo('dataset', ...) chose, named after "::" */
    if (strstr(fluid, "::") == NULL) {
        const char *set = dataset[0] != '\0' ? dataset : (chosen_instance != NULL ? dataset_name() : "");
        if (set[0] != '\0') {
            strcat(fluid, "::");
            strcat(fluid, set);
        }
    } else if (dataset[0] != '\0') {
        mexErrMsgIdAndTxt("vuvo:PropsSI", "PropsSI: the data set is named twice ('%s' and 'dataset')", fluid);
    }
    instance(); /* without a data set the global instance answers: install it on first use */

    const mxArray *values[2] = {args[2], args[4]};
    mwSize ndims = 2;
    mwSize dims[VUVO_MAX_DIMS] = {1, 1};
    size_t n = expanded_shape(values, 2, "value%d of %s", "PropsSI", dims, &ndims);
    const double *in[2];
    ptrdiff_t step[2];
    double *expanded[2] = {NULL, NULL};
    for (int k = 0; k < 2; ++k) {
        size_t count = mxGetNumberOfElements(values[k]);
        in[k] = mxGetPr(values[k]);
        step[k] = count == 1 ? 0 : 1;
        if (count != 1 && count != n && n > 0)
            in[k] = expanded[k] = expand(values[k], ndims, dims, n);
    }
    int scalar = mxGetNumberOfElements(values[0]) == 1 && mxGetNumberOfElements(values[1]) == 1;
    const char *ref = reference[0] != '\0' ? reference : NULL;
    /* the states without a value, by key and status, for one warning at the end of the call */
    char report[1024] = "";
    size_t used = 0;
    for (int k = 0; k < nkeys; ++k) {
        mxArray *out = mxCreateNumericArray(ndims, dims, mxDOUBLE_CLASS, mxREAL);
        double *column = mxGetPr(out);
        int codes[8], counts[8], distinct = 0;
        size_t failed = 0;
        for (size_t i = 0; i < n; ++i) {
            int status = 0;
            vuvPropsSI(keys[k], name1, in[0] + step[0] * (ptrdiff_t)i, name2, in[1] + step[1] * (ptrdiff_t)i, fluid,
                       ref, &column[i], &status);
            if (status == 0 || status == 501)
                continue;
            if (status == VUV_PROPS_EKEY || status == VUV_PROPS_EFLUID || status == VUV_PROPS_EREFERENCE ||
                status == VUV_PROPS_ENOINSTANCE)
                mexErrMsgIdAndTxt("vuvo:PropsSI", "PropsSI('%s', '%s', ..., '%s', ..., '%s'): %s (status %d)", keys[k],
                                  name1, name2, fluid,
                                  status == VUV_PROPS_EKEY ? "an unknown key, an output-only input or a quantity twice"
                                  : status == VUV_PROPS_EFLUID ? "not R1233zd(E), or an unknown data set"
                                  : status == VUV_PROPS_EREFERENCE ? "unknown reference (ASHRAE, IIR, NBP)"
                                                                   : "no instance",
                                  status);
            if (scalar)
                mexErrMsgIdAndTxt("vuvo:PropsSI", "PropsSI('%s', '%s', %.17g, '%s', %.17g, '%s'): no value: %s "
                                  "(status %d)", keys[k], name1, in[0][0], name2, in[1][0], fluid,
                                  props_status_text(status), status);
            ++failed;
            int j = 0;
            while (j < distinct && codes[j] != status)
                ++j;
            if (j == distinct && distinct < 8) {
                codes[distinct] = status;
                counts[distinct++] = 0;
            }
            if (j < distinct)
                ++counts[j];
        }
        for (int j = 0; j < distinct && used + 1 < sizeof report; ++j) {
            int written = snprintf(report + used, sizeof report - used, "%s%s: %d %s (status %d)",
                                   used > 0 ? "; " : "", keys[k], counts[j], props_status_text(codes[j]), codes[j]);
            used = written < 0 ? used : (size_t)written < sizeof report - used ? used + (size_t)written
                                                                                : sizeof report - 1;
        }
        if (k < (nlhs > 0 ? nlhs : 1))
            plhs[k] = out;
        else
            mxDestroyArray(out);
    }
    if (used > 0)
        mexWarnMsgIdAndTxt("vuvo:PropsSI", "PropsSI('%s', ..., '%s', ...) on %d states: without a value (NaN): %s",
                           name1, name2, (int)n, report);
    for (int k = 0; k < 2; ++k)
        if (expanded[k] != NULL)
            mxFree(expanded[k]);
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (nrhs < 1)
        mexErrMsgIdAndTxt("vuvo:arguments", "usage vuvo('T_ph', p, h), vuvo('list'), vuvo('info', name)");
    char command[VUVO_NAME_LENGTH];
    name_argument(prhs[0], command, "the first argument");
    if (strcmp(command, "list") == 0) {
        check_arguments(command, nrhs, 1, 1, "no arguments");
        plhs[0] = operation_list();
    } else if (strcmp(command, "info") == 0) {
        check_arguments(command, nrhs, 2, 2, "one operation name");
        plhs[0] = operation_info(find_operation(prhs[1]));
    } else if (strcmp(command, "state") == 0) {
        check_arguments(command, nrhs, 5, 5, "two property names, each followed by its values");
        state_of(nlhs, plhs, prhs);
    } else if (strcmp(command, "version") == 0) {
        check_arguments(command, nrhs, 1, 1, "no arguments");
        plhs[0] = mxCreateString(vuvLibraryVersion());
    } else if (strcmp(command, "dataset") == 0) {
        check_arguments(command, nrhs, 1, 2, "a data-set name, or nothing to ask for the one in use");
        if (nrhs == 2)
            choose_dataset(prhs[1]);
        if (nlhs > 0 || nrhs == 1)
            plhs[0] = mxCreateString(dataset_name());
    } else if (strcmp(command, "PropsSI") == 0) {
        props_si(nlhs, plhs, nrhs - 1, prhs + 1);
    } else if (strcmp(command, "bicubic") == 0) {
        check_arguments(command, nrhs, 1, 2, "true or false, or nothing to ask");
        if (nrhs == 2) {
            const int on = switch_argument(prhs[1], "vuvo('bicubic', on)");
            /* the library's global switches: like the C callers, set them while nothing is computing */
            Use_bilinear = !on;
            Use_accurate = false;
        }
        if (nlhs > 0 || nrhs == 1)
            plhs[0] = mxCreateLogicalScalar(!Use_bilinear && !Use_accurate);
    } else if (strcmp(command, "interpolation") == 0) {
        check_arguments(command, nrhs, 1, 2, "'bilinear', 'bicubic' or 'accurate', or nothing to ask");
        if (nrhs == 2) {
            char mode[16];
            if (!mxIsChar(prhs[1]) || mxGetString(prhs[1], mode, sizeof mode) != 0 ||
                (strcmp(mode, "bilinear") != 0 && strcmp(mode, "bicubic") != 0 && strcmp(mode, "accurate") != 0))
                mexErrMsgIdAndTxt("vuvo:interpolation", "vuvo('interpolation', mode) takes 'bilinear', 'bicubic' or 'accurate'");
            Use_bilinear = strcmp(mode, "bilinear") == 0;
            Use_accurate = strcmp(mode, "accurate") == 0;
        }
        if (nlhs > 0 || nrhs == 1)
            plhs[0] = mxCreateString(Use_bilinear ? "bilinear" : (Use_accurate ? "accurate" : "bicubic"));
    } else {
        evaluate(find_operation(prhs[0]), nlhs, plhs, nrhs - 1, prhs + 1);
    }
}
