! The Fortran module of vuvO1233di: `use vuvo` gives every function of the flat C interface (module
! vuvo_interfaces, bind(C)), the batch error codes, and a few Fortran-side helpers:
!   vuvo_string(ptr)            a text the library returns (a C pointer) as a Fortran string
!   vuvo_set_bilinear(flag)     bilinear (.true., the default) or bicubic interpolation from the next call
!   vuvo_bilinear()             the interpolation in force
!   vuvo_set_interpolation(mode) 'bilinear', 'bicubic' or 'accurate' from the next call (another text:
!                               nothing changes); vuvo_interpolation() names the one in force
!   vuvo_global_instance()      the instance the flat functions use (c_null_ptr before InitialDll)
!   vuvo_batch(op, in0, in1, out, status [, instance])
!                               operation op at n = size(out, 1) states of contiguous arrays; out(:, k)
!                               receives output k; the return value is vuvBatchEval's
!   vuvo_state(name1, value1, name2, value2, rec, status [, instance])
!                               the state from any two of p [Pa], T [K], Ts [K], h [J/kg], s [J/(kg K)],
!                               v [m3/kg], x [1], dTsh [K] (vuvState): rec = p, x, T, Ts, v, h, s, Cp,
!                               mu, lambda, CpCv, n_is, c, dTglide; status 0/501 the state, 401-405
!                               several fit, 402 at the saturation value of T or dTsh, 302/303/304/407
!                               none inside the tables (rec NaN); -1 with no instance (rec untouched)
module vuvo
    use, intrinsic :: iso_c_binding
    use vuvo_interfaces
    implicit none

    interface
        integer(c_size_t) function vuvo_c_strlen(s) bind(C, name="strlen")
            import
            type(c_ptr), value :: s
        end function
        subroutine vuvo_c_set_bilinear(flag) bind(C, name="vuvoSetBilinear")
            import
            integer(c_int), value :: flag
        end subroutine
        integer(c_int) function vuvo_c_bilinear() bind(C, name="vuvoBilinear")
            import
        end function
        subroutine vuvo_c_set_accurate(flag) bind(C, name="vuvoSetAccurate")
            import
            integer(c_int), value :: flag
        end subroutine
        integer(c_int) function vuvo_c_accurate() bind(C, name="vuvoAccurate")
            import
        end function
        type(c_ptr) function vuvo_c_global_instance() bind(C, name="vuvoGlobalInstance")
            import
        end function
        type(c_ptr) function vuvo_c_global_unit_instance() bind(C, name="vuvoGlobalUnitInstance")
            import
        end function
    end interface

contains

    ! The C text behind ptr; an empty string for a null pointer.
    function vuvo_string(ptr) result(text)
        type(c_ptr), intent(in) :: ptr
        character(len=:), allocatable :: text
        character(kind=c_char), pointer :: chars(:)
        integer :: i, n
        if (.not. c_associated(ptr)) then
            text = ''
            return
        end if
        n = int(vuvo_c_strlen(ptr))
        call c_f_pointer(ptr, chars, [n])
        allocate (character(len=n) :: text)
        do i = 1, n
            text(i:i) = chars(i)
        end do
    end function

    subroutine vuvo_set_bilinear(flag)
        logical, intent(in) :: flag
        call vuvo_c_set_bilinear(merge(1_c_int, 0_c_int, flag))
    end subroutine

    logical function vuvo_bilinear()
        vuvo_bilinear = vuvo_c_bilinear() /= 0
    end function

    subroutine vuvo_set_interpolation(mode)
        character(len=*), intent(in) :: mode
        if (mode /= 'bilinear' .and. mode /= 'bicubic' .and. mode /= 'accurate') return
        call vuvo_c_set_bilinear(merge(1_c_int, 0_c_int, mode == 'bilinear'))
        call vuvo_c_set_accurate(merge(1_c_int, 0_c_int, mode == 'accurate'))
    end subroutine

    function vuvo_interpolation() result(mode)
        character(len=:), allocatable :: mode
        if (vuvo_c_bilinear() /= 0) then
            mode = 'bilinear'
        else if (vuvo_c_accurate() /= 0) then
            mode = 'accurate'
        else
            mode = 'bicubic'
        end if
    end function

    type(c_ptr) function vuvo_global_instance()
        vuvo_global_instance = vuvo_c_global_instance()
    end function

    type(c_ptr) function vuvo_global_unit_instance()
        vuvo_global_unit_instance = vuvo_c_global_unit_instance()
    end function

    ! Operation op over the states of in0 and in1 (unused ones are not read), n = size(out, 1) of them.
    ! Arrays shorter than n, or fewer columns in out than the operation has outputs, give VUV_BATCH_ENULL
    ! and nothing is written; status may be left out for an operation without status.
    integer(c_int) function vuvo_batch(op, in0, in1, out, status, instance) result(rc)
        integer(c_int), intent(in) :: op
        real(c_double), intent(in), target, contiguous :: in0(:), in1(:)
        real(c_double), intent(inout), target, contiguous :: out(:, :)
        integer(c_int), intent(inout), target, contiguous, optional :: status(:)
        type(c_ptr), intent(in), optional :: instance
        type(c_ptr) :: columns(16), statusPtr, handle
        integer(c_ptrdiff_t) :: strides(16)
        integer :: k, n, outputs, inputs
        n = size(out, 1)
        inputs = vuvBatchInputs(op)
        outputs = vuvBatchOutputs(op)
        rc = VUV_BATCH_ENULL
        if (outputs < 0) then
            rc = VUV_BATCH_EOP
            return
        end if
        if (n == 0) then
            rc = VUV_BATCH_EEMPTY
            return
        end if
        if (size(out, 2) < outputs .or. outputs > size(columns)) return
        if ((inputs > 0 .and. size(in0) < n) .or. (inputs > 1 .and. size(in1) < n)) return
        statusPtr = c_null_ptr
        if (present(status)) then
            if (size(status) < n) return
            statusPtr = c_loc(status)
        end if
        handle = c_null_ptr
        if (present(instance)) handle = instance
        do k = 1, outputs
            columns(k) = c_loc(out(1, k))
            strides(k) = c_sizeof(out(1, 1))
        end do
        rc = vuvBatchEval(handle, op, int(n, c_size_t), c_loc(in0), c_sizeof(in0(1)), c_loc(in1), &
                          c_sizeof(in1(1)), columns, strides, statusPtr, c_sizeof(0_c_int))
    end function

    subroutine vuvo_state(name1, value1, name2, value2, rec, status, instance)
        character(len=*), intent(in) :: name1, name2
        real(c_double), intent(in), target :: value1, value2
        real(c_double), intent(inout) :: rec(14)
        integer(c_int), intent(out) :: status
        type(c_ptr), intent(in), optional :: instance
        type(c_ptr) :: handle
        character(kind=c_char, len=len_trim(name1) + 1) :: n1
        character(kind=c_char, len=len_trim(name2) + 1) :: n2
        n1 = trim(name1) // c_null_char
        n2 = trim(name2) // c_null_char
        handle = c_null_ptr
        if (present(instance)) handle = instance
        status = -1
        call vuvStateWith(handle, n1, c_loc(value1), n2, c_loc(value2), rec(1), rec(2), rec(3), rec(4), rec(5), &
                          rec(6), rec(7), rec(8), rec(9), rec(10), rec(11), rec(12), rec(13), rec(14), status)
    end subroutine

end module vuvo
