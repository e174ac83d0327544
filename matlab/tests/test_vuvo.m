% Tests of the vuvo MEX gateway (octave-cli; the build puts vuvo.mex on the path). Any failed check ends
% the run with an error, so octave-cli exits non-zero.
1;

function expect_error(id, varargin)
  try
    vuvo(varargin{:});
  catch err
    assert(strcmp(err.identifier, id), 'expected %s, got %s: %s', id, err.identifier, err.message);
    return;
  end
  error('test:noError', 'expected the error %s', id);
end

% values over arrays of any shape, bit for bit the call at each element
P = reshape(linspace(5e4, 1.5e6, 12), 3, 4);
T = vuvo('T_px', P, 1.3);
assert(isequal(size(T), [3 4]));
for k = 1:numel(P)
  assert(T(k) == vuvo('T_px', P(k), 1.3));
end
X = reshape(linspace(-1, 2, 24), 2, 3, 4);
T3 = vuvo('T_px', 2e5, X);               % the scalar repeated over a 3-d array
assert(isequal(size(T3), [2 3 4]));
assert(T3(2, 3, 4) == vuvo('T_px', 2e5, X(2, 3, 4)));
Xrow = [-0.5 0.5 1.2 1.5];                % a column against a row: every pair, as in P + X
G = vuvo('T_px', P(:, 1), Xrow);
assert(isequal(size(G), [3 4]));
for i = 1:3
  for j = 1:4
    assert(G(i, j) == vuvo('T_px', P(i, 1), Xrow(j)));
  end
end
G3 = vuvo('T_px', reshape(P(1, :), 1, 1, 4), [1.1; 1.3]);   % (1,1,4) against (2,1)
assert(isequal(size(G3), [2 1 4]) && G3(2, 1, 3) == vuvo('T_px', P(1, 3), 1.3));
H = vuvo('h_px', P, 1.3);
Tb = vuvo('T_ph', P, H);
assert(max(abs(Tb(:) - T(:))) < 1e-6 * max(T(:)));  % (p, h) back to the same T
assert(isequal(size(vuvo('T_ph', zeros(0, 3), 2e5)), [0 3]));
assert(vuvo('pc') == 3572600);
assert(abs(vuvo('Ts_px', 1e5, 0) - 291.1165) < 2e-3);

% the operations with block loops of their own (32 states a chunk) over 96 states in the shapes implicit
% expansion makes (a scalar repeated, a column against a row), every mode, both data sets: bit for bit the
% same states given element by element as full arrays, and those the call at each of a few elements
block_ops = {'T_px', 'Ts_px', 'v_px', 'rho_px', 'h_px', 's_px', 'Cp_px', 'mu_px', 'lambda_px', 'CpCv_px', ...
             'n_is_px', 'c_px', 'T_ph', 'Ts_ph', 'rho_ph', 's_ph', 'Cp_ph', 'mu_ph', 'lambda_ph', 'CpCv_ph', ...
             'n_is_ph', 'c_ph', 'x_ph', 'computeGenValues_ph', 'computeGenValues_px', 'computeGenValues2_px'};
Pc = 8000 * (1.9e6 / 8000) .^ mod((0:95)' * 0.6180339887, 1);   % 96 pressures over the table
Xc = -1.5 + 3.5 * mod((0:95)' * 0.4142135624, 1);
Pc(41) = NaN;  Pc(54) = 1000;                                    % a hostile state and one below the tables
same_bits = @(a, b) isequal(typecast(double(a(:)), 'uint64'), typecast(double(b(:)), 'uint64'));
for dataset = {'original', 'current'}
  vuvo('dataset', dataset{1});
  for mode = {'bilinear', 'bicubic', 'accurate'}
    vuvo('interpolation', mode{1});
    for k = 1:numel(block_ops)
      name = block_ops{k};
      Q = Xc;
      if strcmp(name(end-2:end), '_ph')
        Q = 250e3 + 120e3 * Xc;
      end
      shapes = {Pc, Q(6), [96 1]; Pc(6), Q', [1 96]; Pc(1:8), Q(1:12)', [8 12]};
      for c = 1:rows(shapes)
        got = vuvo(name, shapes{c, 1}, shapes{c, 2});
        A = shapes{c, 1} + 0 * shapes{c, 2};   % the same states, element by element
        B = shapes{c, 2} + 0 * shapes{c, 1};
        full = vuvo(name, A, B);
        where = sprintf('%s %s %s shape %d', dataset{1}, name, mode{1}, c);
        if isstruct(got)
          for f = fieldnames(got)'
            assert(isequal(size(got.(f{1})), shapes{c, 3}), '%s: size of %s', where, f{1});
            assert(same_bits(got.(f{1}), full.(f{1})), '%s: %s', where, f{1});
          end
        else
          assert(isequal(size(got), shapes{c, 3}) && same_bits(got, full), '%s', where);
        end
        for i = [2 33 64 numel(A)]
          one = vuvo(name, A(i), B(i));
          if isstruct(got)
            for f = fieldnames(got)'
              assert(same_bits(got.(f{1})(i), one.(f{1})), '%s: %s at element %d', where, f{1}, i);
            end
          else
            assert(same_bits(got(i), one), '%s: element %d', where, i);
          end
        end
      end
    end
  end
end
vuvo('interpolation', 'bilinear');
vuvo('dataset', 'original');

% records and solvers: one array per field plus int32 status
st = vuvo('computeGenValues_ph', [2e5 3e5; 1e5 4e3], 250e3);
assert(isstruct(st) && isfield(st, 'status') && isfield(st, 'lambda'));
assert(strcmp(class(st.status), 'int32'));
assert(isequal(size(st.T), [2 2]));
assert(isequal(st.status, int32([501 501; 501 302])));   % two-phase, and 4 kPa below the tables
one = vuvo('computeGenValues_ph', 3e5, 250e3);
assert(one.T == st.T(1, 2) && one.v == st.v(1, 2) && one.status == st.status(1, 2));
% both v and rho in every record that has one of them, as in every host; none for the slopes of Dx/Dp
assert(isequal(st.rho, 1 ./ st.v));
pipe = vuvo('computeGenValuesPipev2_px', 1e5, 1.5);
assert(isfield(pipe, 'v') && pipe.v == 1 / pipe.rho);
sat = vuvo('computeSatValues_px', 1e5, 0);
assert(sat.rhosl == 1 / sat.vsl && sat.rhosv == 1 / sat.vsv);
assert(~isfield(vuvo('computeGenDxValues_px', 1e5, 1.5), 'rho'));
Tv = vuvo('T_px', [3e5 6e5], 1.3);
hv = vuvo('h_px', [3e5 6e5], 1.3);
px = vuvo('px_Th', Tv, hv);
assert(all(abs(px.p ./ [3e5 6e5] - 1) < 1e-5) && all(abs(px.x - 1.3) < 1e-4) && all(px.status == 0));

% the state from any two properties: the batch operation of the pair, in either order of the names
H = [2.4e5 2.6e5; 2.8e5 3.0e5];
S = vuvo('state', 'p', 3e5, 'h', H);
assert(isequal(size(S.T), [2 2]) && strcmp(class(S.status), 'int32'));
R = vuvo('state', 'h', H, 'p', 3e5);
assert(same_bits(R.T, S.T) && isequal(R.status, S.status));
B = vuvo('state_ph', 3e5, H);
assert(same_bits(B.x, S.x) && same_bits(B.s, S.s));
back = vuvo('state', 'h', S.h, 's', S.s);
assert(all(abs(back.p(:) ./ 3e5 - 1) < 1e-6) && all(back.status(:) == 0 | back.status(:) == 501));
expect_error('vuvo:state', 'state', 'p', 1e5, 'Ts', 290);
expect_error('vuvo:state', 'state', 'H', 1e5, 's', 900);

% the operation list and descriptions
ops = vuvo('list');
assert(iscellstr(ops) && numel(ops) > 200);
assert(any(strcmp(ops, 'T_ph')) && any(strcmp(ops, 'px_hs')) && any(strcmp(ops, 'dTdx_px')));
info = vuvo('info', 'px_Th');
assert(isequal(info.inputs, {'T', 'h'}) && isequal(info.outputs, {'p', 'x'}) && info.status);
assert(~isempty(regexp(vuvo('version'), '^\d+\.\d+\.\d+$', 'once')));

% errors are Octave errors with an identifier
expect_error('vuvo:unknownOperation', 'no_such_op', 1, 2);
expect_error('vuvo:arguments', 'T_ph', 1);
expect_error('vuvo:size', 'T_ph', [1 2 3], [1 2]);
expect_error('vuvo:size', 'T_ph', ones(2, 3), ones(3, 2));
expect_error('vuvo:type', 'T_ph', int32(200000), 250e3);
expect_error('vuvo:type', 'T_ph', 'p', 250e3);
expect_error('vuvo:name', 42, 1, 2);
expect_error('vuvo:unknownOperation', 'info', 'nothing');

% interpolation switch
before = vuvo('T_px', 123456, 1.234);
vuvo('bicubic', true);
assert(vuvo('bicubic'));
bicubic = vuvo('T_px', 123456, 1.234);
vuvo('bicubic', false);
assert(bicubic ~= before && abs(bicubic - before) < 0.05);
assert(vuvo('T_px', 123456, 1.234) == before);
% next to the bubble line the accurate mode blends the saturated volumes of a table row, where bicubic sags
sat = vuvo('computeSatValues_px', 1e5, 0.5); blend = sat.vsl + 5e-5 * (sat.vsv - sat.vsl);
vuvo('interpolation', 'accurate');
assert(strcmp(vuvo('interpolation'), 'accurate') && ~vuvo('bicubic'));
assert(abs(vuvo('v_px', 1e5, 5e-5) / blend - 1) < 1e-12);
vuvo('interpolation', 'bicubic');
assert(vuvo('bicubic') && abs(vuvo('v_px', 1e5, 5e-5) / blend - 1) > 1e-4);
vuvo('interpolation', 'bilinear');
assert(strcmp(vuvo('interpolation'), 'bilinear') && vuvo('T_px', 123456, 1.234) == before);
expect_error('vuvo:interpolation', 'interpolation', 'cubic');

% data sets
vuvo('dataset', 'current');
assert(strcmp(vuvo('dataset'), 'current'));
current = vuvo('mu_px', 1e5, -0.5);
vuvo('dataset', 'original');
original = vuvo('mu_px', 1e5, -0.5);
assert(abs(current - original) / original > 0.2);   % the liquid viscosity models differ by tens of percent
expect_error('vuvo:unknownDataset', 'dataset', 'no such set');
assert(strcmp(vuvo('dataset'), 'original'));
% every operation with a status: a NaN, an infinity or a value far outside the tables in either input, the
% other one sane, never comes back 0 (valid) or 501 (two-phase), in any mode, on either data set
ref = vuvo('computeGenValues_px', 2e5, 1.3);
sane = struct('p', 2e5, 'x', 1.3, 'T', ref.T, 'Ts', ref.Ts, 'h', ref.h, 's', ref.s, 'v', ref.v, 'dTsh', ref.T - ref.Ts);
outside = struct('p', [100 1e8], 'x', [-50 50], 'T', [50 2000], 'Ts', [50 2000], 'h', [-1e8 1e9], ...
                 's', [-1e6 1e7], 'v', [1e-9 1e6], 'dTsh', [-1000 5000]);
lies = {};
checked = 0;
all_ops = vuvo('list');
for dataset = {'original', 'current'}
  vuvo('dataset', dataset{1});
  for mode = {'bilinear', 'bicubic', 'accurate'}
    vuvo('interpolation', mode{1});
    for k = 1:numel(all_ops)
      info = vuvo('info', all_ops{k});
      if ~info.status || numel(info.inputs) ~= 2
        continue
      end
      for j = 1:2
        hostile = [NaN Inf -Inf outside.(info.inputs{j})];
        if j == 2 && ~isempty(strfind(all_ops{k}, 'Sat')) && strcmp(all_ops{k}(end-2:end), '_px')
          hostile = NaN;   % a saturated record is the two phases at p: x is only clamped
        end
        args = {sane.(info.inputs{1}), sane.(info.inputs{2})};
        args{j} = hostile;
        st = vuvo(all_ops{k}, args{:});
        checked = checked + numel(hostile);
        bad = find(st.status == 0 | st.status == 501);
        for b = bad(:)'
          lies{end + 1} = sprintf('%s %s %s input %d = %g: %d', dataset{1}, mode{1}, all_ops{k}, j, hostile(b), ...
                                  st.status(b));
        end
      end
    end
  end
end
vuvo('interpolation', 'bilinear');
vuvo('dataset', 'original');
assert(checked > 2000);
assert(isempty(lies), '%d of %d hostile states called valid, first: %s', numel(lies), checked, ...
       strjoin(lies(1:min(10, end)), '; '));

disp('vuvo MEX gateway: all checks passed');
